// The prelude's operations as the drawing forms them: each power of J1 and
// K1 from two earlier ones, the operations in order with their lines, and
// what each box lights: the rows it is made from and those made from it.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { PRELUDE_CHAINS, drawPrelude, preludeOperations } from '../../js/prelude_drawing.js';

test('every power is the product of two powers before it', () => {
  for (const [word, chain] of Object.entries(PRELUDE_CHAINS)) {
    const made = new Set([1]);
    for (const [n, a, b] of chain) {
      assert.equal(a + b, n, `${word}^${n}`);
      assert.ok(made.has(a) && made.has(b), `${word}^${n} from powers already made`);
      made.add(n);
    }
  }
  assert.deepEqual(PRELUDE_CHAINS.J1.map(([n]) => n), [2, 4, 6, 8]);
  assert.deepEqual(PRELUDE_CHAINS.K1.map(([n]) => n), [2, 4, 5, 7, 9]);
});

test('the operations in order: byt of the key, the powers with their H words, Q, H5, the conditionings', () => {
  const ops = preludeOperations({ typed: false });
  assert.deepEqual(ops.map((op) => op.key), ['byt', 'J1_2', 'J1_4', 'H4', 'J1_6', 'H6', 'J1_8', 'H8', 'K1_2', 'K1_4',
    'K1_5', 'H0', 'K1_7', 'H7', 'K1_9', 'H9', 'Q', 'H5', 'X0', 'V0', 'S']);
  const label = Object.fromEntries(ops.map((op) => [op.key, op.label]));
  assert.equal(label.K1_5, 'K1⁵ = K1·K1⁴, by mul1 and mul2');
  assert.equal(label.H0, 'H0 = the xor of both K1⁵');
  assert.equal(label.V0, 'V0, W = byt(H6, H7)');
  assert.deepEqual(preludeOperations({ typed: true }).map((op) => op.key), ops.slice(1).map((op) => op.key));
});

const word = (n) => (0x10000000 + n).toString(16).toUpperCase();
const WORDS = Object.fromEntries(['J', 'K', 'J1', 'K1', 'P', 'Q', 'H0', 'H4', 'H5', 'H6', 'H7', 'H8', 'H9', 'X0', 'Y0',
  'V0', 'W', 'S', 'T', 'PAT_X0Y0', 'PAT_V0W', 'PAT_ST', ...['J1', 'K1'].flatMap((w) => PRELUDE_CHAINS[w]
    .flatMap(([n]) => [`${w}_${n}_MUL1`, `${w}_${n}_MUL2`]))].map((name, i) => [name, word(i)]));

// The operations each word's box lights, by its data-prelude.
function lit(svg) {
  return Object.fromEntries([...svg.matchAll(/<g class="part [^"]*" data-ops="([^"]*)"[^>]*>(?:(?!<\/g>).)*?data-prelude="(\w+)"/g)]
    .map(([, ops, name]) => [name, ops.split(' ')]));
}

const lights = [
  ['J1_2_MUL1', ['J1_2', 'J1_4', 'J1_6', 'J1_8']],
  ['J1_4_MUL2', ['J1_4', 'H4', 'J1_6']],
  ['K1_4_MUL1', ['K1_4', 'K1_5']],
  ['K1_5_MUL2', ['K1_5', 'H0', 'K1_7']],
  ['H0', ['H0', 'H5']],
  ['H4', ['H4', 'X0']],
  ['H9', ['H9', 'S']],
  ['Q', ['Q', 'H5']],
  ['H5', ['H5', 'X0']],
  ['W', ['V0']],
  ['J', ['byt']],
  ['J1', ['byt', 'J1_2', 'J1_4', 'J1_6', 'J1_8']],
];
for (const [name, ops] of lights) {
  test(`the box of ${name} lights ${ops.join(', ')}`, () => {
    assert.deepEqual(lit(drawPrelude({ typed: false, words: WORDS }))[name], ops);
  });
}

test('typed J1, K1 and P light what is made from them, and no byt', () => {
  const shown = lit(drawPrelude({ typed: true, words: WORDS }));
  assert.deepEqual(shown.J1, ['J1_2', 'J1_4', 'J1_6', 'J1_8']);
  assert.deepEqual(shown.K1, ['K1_2', 'K1_4', 'K1_5', 'K1_7', 'K1_9']);
  assert.deepEqual(shown.P, ['Q']);
  assert.equal(shown.J, undefined);
});
