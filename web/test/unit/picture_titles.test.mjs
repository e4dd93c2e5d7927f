// The lines above the picture beside its title (drawings.test.mjs checks
// the titles): the entry's place in the session and the operation lit.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { entryLine, entryTitle, entryValueText, operationLine, operationName } from '../../js/picture_titles.js';
import { stepOperations } from '../../js/step_drawing.js';
import { preludeOperations } from '../../js/prelude_drawing.js';
import { STEP_RESULTS } from '../../js/step_values.js';

test('the entry\'s line counts from 1 of the whole session', () => {
  const title = entryTitle({ kind: 'step', values: { test: 4, block: 'S' } });
  assert.equal(entryLine(0, 1, title), '1 of 1: Test prelude + main + coda (Table 5): coda, the step on S');
  assert.equal(entryLine(4, 12, 'Test 7: block 1'), '5 of 12: Test 7: block 1');
});

const STEPS = STEP_RESULTS.length;  // the step's operations; Z one more
const lines = [
  ['a step, all operations', stepOperations({}), null, `All ${STEPS} operations; Next steps through them one by one.`],
  ['a step with Z, all operations', stepOperations({ z: '00000001' }), null,
    `All ${STEPS + 1} operations; Next steps through them one by one.`],
  ['a step\'s first', stepOperations({}), 0, `Operation 1 of ${STEPS}: V = cyc(V)`],
  ['a step\'s twelfth', stepOperations({}), 11, `Operation 12 of ${STEPS}: Y = mul2a(Y, G)`],
  ['a step\'s Z', stepOperations({ z: '00000001' }), STEPS, `Operation ${STEPS + 1} of ${STEPS + 1}: Z = X xor Y`],
  ['a prelude\'s first', preludeOperations({ typed: false }), 0, 'Operation 1 of 21: J1, K1 and P = byt(J, K)'],
  ['a typed prelude\'s first', preludeOperations({ typed: true }), 0,
    'Operation 1 of 20: J1² = J1·J1, by mul1 and mul2'],
  ['a prelude\'s last', preludeOperations({ typed: true }), 19, 'Operation 20 of 20: S, T = byt(H8, H9)'],
];
for (const [what, ops, n, line] of lines) {
  test(`the operation's line: ${what}`, () => assert.equal(operationLine(ops, n), line));
}

// The step slider's value text and the operation nodes' names.
const parts = [
  [{ kind: 'step', values: { test: 4, block: '2' } }, 1, 3, 'step 2 of 3: block 2'],
  [{ kind: 'step', values: { test: 3, block: '1' } }, 0, 1, 'step 1 of 1: one step of the main loop'],
  [{ kind: 'step', values: { test: 5, block: 'T' } }, 6, 7, 'step 7 of 7: coda, the step on T'],
  [{ kind: 'prelude', values: { test: 2, typed: true } }, 0, 2, 'step 1 of 2: the prelude from J1, K1 and P as typed'],
];
for (const [entry, index, count, text] of parts) {
  test(`the slider says ${text}`, () => {
    assert.equal(entryValueText(index, count, entry), text);
    assert.ok(entryTitle(entry).endsWith(`: ${text.split(': ').slice(1).join(': ')}`), 'the title names the same part');
  });
}

test('an operation node is named by its number, its operation and its value', () => {
  assert.equal(operationName(stepOperations({})[6], '0000000F'), 'Operation 7: F = F or A, 0000000F');
  assert.equal(operationName(stepOperations({ z: '1' })[STEP_RESULTS.length], '?'), 'Operation Z: Z = X xor Y, ?');
});
