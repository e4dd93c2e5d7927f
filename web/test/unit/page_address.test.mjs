// The page's address: what #example=tableN&step=S&op=N asks for, with a
// session, the modes, edits and a flipped bit, an exercise's seed, anything
// else left out, and the address written for what the page shows.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { LINK_SESSION_LIMIT, addressOf, parseAddress } from '../../js/page_address.js';

// What an address asks for: these fields over nothing asked.
const asked = (fields) => ({ table: null, session: null, step: null, operation: null, bits: false, predict: false,
  present: false, edits: {}, flip: null, exercise: null, kind: 'step', ...fields });

const parsed = [
  ['#example=table4&step=1&op=7', asked({ table: 4, step: 1, operation: 7 })],
  ['example=table5&step=12&op=Z', asked({ table: 5, step: 12, operation: 'Z' })],
  ['#op=z&example=table6', asked({ table: 6, operation: 'Z' })],
  ['#example=table4&op=12', asked({ table: 4, operation: 12 })],
  ['#example=table10', asked({ table: 10 })],
  ['', asked({})],
  ['#example=table0&step=0&op=0', asked({})],
  ['#example=table04&step=01&op=13', asked({})],
  ['#example=Table4&step=-1&op=1.5', asked({})],
  ['#example=table4x&step=2x&op=Zz', asked({})],
  ['#step=3', asked({ step: 3 })],
  ['#example=table5&step=1&op=J1_4', asked({ table: 5, step: 1, operation: 'J1_4' })],
  ['#example=table5&op=byt', asked({ table: 5, operation: 'byt' })],
  ['#example=table5&op=J1_3', asked({ table: 5 })],
  ['#session=%0A3%0A1%0A4%0A&step=1&op=5', asked({ session: '\n3\n1\n4\n', step: 1, operation: 5 })],
  ['#example=table4&session=1%0A', asked({ table: 4 }), 'an example is its own session'],
  [`#session=${'1%0A'.repeat(LINK_SESSION_LIMIT)}`, asked({}), 'a session past the limit'],
  ['#example=table4&bits=1&predict=1', asked({ table: 4, bits: true, predict: true })],
  ['#example=table4&bits=yes&predict=0', asked({ table: 4 })],
  ['#example=table4&step=2&op=9&present=1', asked({ table: 4, step: 2, operation: 9, present: true })],
  ['#example=table4&present=true', asked({ table: 4 })],
  ['#example=table4&edit=X:f,M:80000000', asked({ table: 4, edits: { X: 'F', M: '80000000' } })],
  ['#example=table4&edit=X:123456789,m:1,M:1:2,Y:', asked({ table: 4 }), 'no word, no name, or more'],
  ['#example=table4&flip=M:31', asked({ table: 4, flip: { name: 'M', bit: 31 } })],
  ['#example=table4&flip=M:32', asked({ table: 4 })],
  ['#exercise=12345', asked({ exercise: 12345 })],
  ['#exercise=0&kind=prelude&op=J1_4&predict=1', asked({ exercise: 0, kind: 'prelude', operation: 'J1_4',
    predict: true })],
  ['#exercise=4294967295&kind=step', asked({ exercise: 4294967295 })],
  ['#exercise=4294967296&kind=Prelude', asked({}), 'past the largest seed, and no such kind'],
  ['#exercise=-1', asked({})],
  ['#exercise=12a', asked({})],
];
for (const [hash, expected, what] of parsed) {
  test(`the address "${hash.slice(0, 60)}"${what ? `: ${what}` : ''}`, () => assert.deepEqual(parseAddress(hash), expected));
}

const written = [
  [{ table: 4, step: 1, operation: '7' }, '#example=table4&step=1&op=7'],
  [{ table: 5, step: 12, operation: 'Z' }, '#example=table5&step=12&op=Z'],
  [{ table: null, step: 3, operation: null }, '#step=3'],
  [{ table: 2, step: null, operation: undefined }, '#example=table2'],
  [{ table: null, step: null, operation: null }, ''],
  [{ table: 5, step: 1, operation: 'J1_4', bits: true }, '#example=table5&step=1&op=J1_4&bits=1'],
  [{ table: null, session: '\n3\n\n', step: 1, operation: '5', predict: true },
    '#session=%0A3%0A%0A&step=1&op=5&predict=1'],
  [{ table: 4, step: 1, operation: 'Z', predict: true, present: true }, '#example=table4&step=1&op=Z&predict=1&present=1'],
  [{ table: 4, session: 'ignored', step: 1, operation: null, edits: { M: '80000000', X: '00000000' },
    flip: { name: 'V', bit: 3 } }, '#example=table4&step=1&edit=M%3A80000000%2CX%3A00000000&flip=V%3A3'],
  [{ table: null, session: 'x'.repeat(LINK_SESSION_LIMIT + 1), step: 1, operation: null }, '#step=1'],
  [{ table: null, session: 'ignored', step: 2, operation: '5', predict: true, exercise: 99 },
    '#exercise=99&step=2&op=5&predict=1'],
  [{ table: 4, step: 1, operation: null, exercise: 7, kind: 'prelude' }, '#exercise=7&kind=prelude&step=1'],
];
for (const [shown, address] of written) {
  test(`the address of ${JSON.stringify(shown).slice(0, 80)}`, () => {
    assert.equal(addressOf(shown), address);
    const back = parseAddress(address);
    const fitting = shown.table === null && !shown.exercise && shown.session && shown.session.length <= LINK_SESSION_LIMIT;
    assert.deepEqual(back, asked({
      table: shown.exercise === undefined ? shown.table : null, exercise: shown.exercise ?? null,
      kind: shown.kind || 'step', session: fitting ? shown.session : null, step: shown.step,
      operation: shown.operation === null || shown.operation === undefined ? null
        : (/^[0-9]+$/.test(shown.operation) ? Number(shown.operation) : shown.operation),
      bits: Boolean(shown.bits), predict: Boolean(shown.predict), present: Boolean(shown.present), edits: shown.edits || {}, flip: shown.flip || null,
    }), 'read back as written');
  });
}
