// The table of line editing cases that the page's editor and vantrel's are
// both held to (testsupport/cases/line_editing.json, whose "about" tells its
// form): the keys split as the page splits what its terminal sends, each
// taken by one editor; and each difference by design that the table lists,
// as the page does it.
import { readFileSync } from 'node:fs';
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { LineEditor } from '../../js/line_editor.js';
import { splitKeys } from '../../js/key_split.js';

const table = JSON.parse(readFileSync(new URL('../../../testsupport/cases/line_editing.json', import.meta.url),
                                      'utf8'));

// The echo that takes back n columns: with reverse wraparound on, the
// cursor goes back one column at a time and that cell is erased (ECH).
function rubOut(n) {
  return '\x1b[?45h' + '\b\x1b[X'.repeat(n) + '\x1b[?45l';
}

function edited(keys) {
  let echo = '';
  const editor = new LineEditor((text) => { echo += text; });
  const reads = [];
  for (const key of splitKeys(keys)) {
    assert.notEqual(reads.at(-1), null, 'a key after the end of the input');
    const done = editor.take(key);
    if (done) reads.push(done.end ? null : done.line);
  }
  return { reads, echo };
}

function expected(outcome) {
  const echo = outcome.echo.map((part) => (typeof part === 'number' ? rubOut(part) : part)).join('');
  return { reads: outcome.reads, echo };
}

test('the table holds its cases and differences', () => {
  assert.ok(table.cases.length >= 20);
  assert.ok(table.differences.length >= 5);
});

for (const c of table.cases) {
  test(`shared case: ${c.what}`, () => {
    assert.deepEqual(edited(c.keys), expected(c));
  });
}

for (const d of table.differences) {
  test(`by design unlike the terminal: ${d.what}`, () => {
    assert.notDeepEqual(expected(d.page), expected(d.terminal), 'no difference: a case of the table');
    assert.deepEqual(edited(d.keys), expected(d.page));
  });
}
