// The date and time in the name of a saved screen: year, month, day, then
// hours, minutes and seconds, each two digits wide, in local time.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { stamp } from '../../js/page_controls.js';

const stamps = [
  { what: 'a late December afternoon', date: new Date(2026, 11, 25, 16, 12, 34), shown: '2026-12-25-161234' },
  { what: 'the first second of a year', date: new Date(2027, 0, 1, 0, 0, 0), shown: '2027-01-01-000000' },
  { what: 'single digits everywhere', date: new Date(2026, 2, 4, 5, 6, 7), shown: '2026-03-04-050607' },
  { what: 'the last second of a day', date: new Date(2026, 5, 30, 23, 59, 59), shown: '2026-06-30-235959' },
];

for (const c of stamps) {
  test(`${c.what} is stamped ${c.shown}`, () => {
    assert.equal(stamp(c.date), c.shown);
  });
}
