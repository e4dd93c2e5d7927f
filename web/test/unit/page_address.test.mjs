// The page's address: what #example=tableN&step=S&op=N asks for, anything
// else left out, and the address written for what the page shows.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { addressOf, parseAddress } from '../../js/page_address.js';

const parsed = [
  ['#example=table4&step=1&op=7', { table: 4, step: 1, operation: 7 }],
  ['example=table5&step=12&op=Z', { table: 5, step: 12, operation: 'Z' }],
  ['#op=z&example=table6', { table: 6, step: null, operation: 'Z' }],
  ['#example=table4&op=12', { table: 4, step: null, operation: 12 }],
  ['#example=table10', { table: 10, step: null, operation: null }],
  ['', { table: null, step: null, operation: null }],
  ['#example=table0&step=0&op=0', { table: null, step: null, operation: null }],
  ['#example=table04&step=01&op=13', { table: null, step: null, operation: null }],
  ['#example=Table4&step=-1&op=1.5', { table: null, step: null, operation: null }],
  ['#example=table4x&step=2x&op=Zz', { table: null, step: null, operation: null }],
  ['#step=3', { table: null, step: 3, operation: null }],
];
for (const [hash, expected] of parsed) {
  test(`the address "${hash}"`, () => assert.deepEqual(parseAddress(hash), expected));
}

const written = [
  [{ table: 4, step: 1, operation: '7' }, '#example=table4&step=1&op=7'],
  [{ table: 5, step: 12, operation: 'Z' }, '#example=table5&step=12&op=Z'],
  [{ table: null, step: 3, operation: null }, '#step=3'],
  [{ table: 2, step: null, operation: undefined }, '#example=table2'],
  [{ table: null, step: null, operation: null }, ''],
];
for (const [shown, address] of written) {
  test(`the address of ${JSON.stringify(shown)}`, () => {
    assert.equal(addressOf(shown), address);
    if (address) {
      const back = parseAddress(address);
      assert.deepEqual([back.table, back.step, back.operation === null ? null : String(back.operation)],
        [shown.table, shown.step, shown.operation ?? null], 'read back as written');
    }
  });
}
