// Counts grouped by thousands, as toLocaleString('en') writes whole numbers.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { countText } from '../../js/number_text.js';

const cases = [
  [0, '0'], [7, '7'], [999, '999'], [1000, '1,000'], [65536, '65,536'], [200000, '200,000'],
  [1048576, '1,048,576'], [1000000000, '1,000,000,000'], [-1234, '-1,234'],
];

test('whole numbers are grouped by thousands as English writes them', () => {
  for (const [n, text] of cases) {
    assert.equal(countText(n), text, `${n}`);
    assert.equal(countText(n), n.toLocaleString('en'), `${n} as toLocaleString has it`);
  }
});
