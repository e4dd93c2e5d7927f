// What the picture says of each operation: the computation with the very
// words given (Table 4's first column, Table 3's prelude), the bits that or
// and and force, the inner words of the products and of byt, and the note
// on quorrel's cells.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { explainCells, explainOperation, explainPrelude, explainStep, explainZ } from '../../js/picture_explain.js';
import { PRELUDE_CHAINS } from '../../js/prelude_drawing.js';
import { TABLE4_STEP } from './table4_step.mjs';

const STEP = TABLE4_STEP;

// Each operation's computation as the explanation writes it.
const stepLines = [
  [1, ['cyc(00000003) = 00000006']],
  [2, ['00000006 xor 00000003 = 00000005']],
  [3, ['00000002 xor 00000005 = 00000007']],
  [4, ['00000003 xor 00000005 = 00000006']],
  [5, ['00000005 + 00000006 = 0000000B (modulo 2³²)']],
  [6, ['00000005 + 00000007 = 0000000C (modulo 2³²)']],
  [7, ['0000000B or 00000004 = 0000000F']],
  [8, ['0000000C or 00000001 = 0000000D']],
  [9, ['0000000F and FFFFFFF7 = 00000007']],
  [10, ['0000000D and FFFFFFFB = 00000009']],
  [11, ['00000007 · 00000007 = u:l = 00000000 00000031', 's = u + l = 00000031, car = 0', 'X = s + car = 00000031']],
  [12, ['00000006 · 00000009 = u:l = 00000000 00000036', 'd = u + u = 00000000', 's = d + l = 00000036, car = 0',
    'Y = s + car + car = 00000036']],
];
for (const [n, lines] of stepLines) {
  test(`operation ${n} of a step is computed with its own words`, () => {
    const text = explainStep(STEP, n);
    assert.deepEqual(text.lines, lines);
    assert.ok(text.sentences.length > 0 && text.sentences.every((s) => s === undefined || s.length > 0));
    assert.deepEqual(explainOperation('step', STEP, String(n)), text);
  });
}

// The sentence of each or and and names the bits that its constant
// forces, or how many where there are more than twelve.
const forced = [
  [7, 'or', 'bit 2'],
  [9, 'and', 'bit 3'],
  [10, 'and', 'bit 2'],
];
for (const [n, op, bits] of forced) {
  test(`${op} (operation ${n}) names the bits its constant forces: ${bits}`, () => {
    assert.ok(explainStep(STEP, n).sentences[0].includes(`(${bits})`), explainStep(STEP, n).sentences[0]);
  });
}

test('the standard constants: bits listed, or counted past twelve; and with D says why bit 31 is cleared', () => {
  const standard = { ...STEP, inputs: { ...STEP.inputs, A: '02040801', B: '00804021', C: 'BFEF7FDF', D: '7DFEFBFF' } };
  assert.ok(explainStep(standard, 7).sentences[0].includes('(bits 25, 18, 11, 0)'));
  assert.ok(explainStep(standard, 9).sentences[0].includes('(bits 30, 20, 15, 5)'));
  assert.ok(explainStep(standard, 10).sentences[0].includes('(bits 31, 25, 16, 10)'));
  assert.ok(explainStep(standard, 10).sentences[1].includes('G is below 2³¹ whatever it held'));
  assert.ok(!explainStep(standard, 9).sentences.join(' ').includes('below 2³¹'));
  const many = { ...STEP, inputs: { ...STEP.inputs, A: '0000FFFF', B: '00000000' } };
  assert.ok(explainStep(many, 7).sentences[0].includes('(16 bits)'));
  assert.ok(explainStep(many, 8).sentences[0].includes('(no bit)'));
});

test('Z is X xor Y of the step\'s last results', () => {
  assert.deepEqual(explainZ(STEP).lines, ['00000031 xor 00000036 = 00000007']);
  assert.deepEqual(explainOperation('step', STEP, 'Z'), explainZ(STEP));
});

// Table 3's first column, with the inner words that the explanation reads.
const PRELUDE = {
  test: 4, typed: false,
  words: { J: '00FF00FF', K: '00000000', J1: '01FF01FF', K1: '00000001', P: '01', Q: '00000004',
    J1_2_MUL1: '00010000', J1_2_MUL2: '00010000', J1_4_MUL1: '00000001', J1_4_MUL2: '00000002',
    J1_6_MUL1: '00010000', J1_6_MUL2: '00020000',
    K1_4_MUL1: '10000000', K1_5_MUL1: '00000008', K1_5_MUL2: '00000010', H0: '00000018', H4: '00000003',
    H5: '00000060', X0: '01030703' },
  inner: {
    J1_4_MUL1: { u: '00000000', l: '00000001', s: '00000001', car: '0' },
    J1_4_MUL2: { u: '00000000', l: '00000002', d: '00000000', car1: '0', f: '00000000', s: '00000002', car2: '0' },
    J1_6_MUL1: { u: '00000000', l: '00010000', s: '00010000', car: '0' },
    J1_6_MUL2: { u: '00000000', l: '00020000', d: '00000000', car1: '0', f: '00000000', s: '00020000', car2: '0' },
    K1_5_MUL1: { u: '00000000', l: '00000008', s: '00000008', car: '0' },
    H5: { u: '00000000', l: '00000060', d: '00000000', car1: '0', f: '00000000', s: '00000060', car2: '0' },
    P: { bytes: '00 FF 00 FF 00 00 00 00', conditioned: '01 FE 03 F8 0F 1F 3F 7F', pat: 'FF' },
    PAT_X0Y0: { bytes: '00 00 00 03 00 00 00 60', conditioned: '01 03 07 03 1D 3B 77 60', pat: 'EE' },
  },
};

const preludeLines = [
  ['J1_4', ['00010000 · 00010000 = u:l = 00000000 00000001', 's = u + l = 00000001, car = 0', 'mul1 = s + car = 00000001',
    '00010000 · 00010000 = u:l = 00000000 00000002', 'd = u + u = 00000000, car1 = 0 (the bit lost)',
    'f = d + car1 + car1 = 00000000', 's = f + l = 00000002, car2 = 0', 'mul2 = s + car2 + car2 = 00000002']],
  // J1 to the 6th is J1² times J1⁴, each by its own modulus.
  ['J1_6', ['00010000 · 00000001 = u:l = 00000000 00010000', 's = u + l = 00010000, car = 0', 'mul1 = s + car = 00010000',
    '00010000 · 00000002 = u:l = 00000000 00020000', 'd = u + u = 00000000, car1 = 0 (the bit lost)',
    'f = d + car1 + car1 = 00000000', 's = f + l = 00020000, car2 = 0', 'mul2 = s + car2 + car2 = 00020000']],
  // K1 to the 5th is K1 times K1 to the 4th: the first operand is K1 itself.
  ['K1_5', ['00000001 · 10000000 = u:l = 00000000 00000008', 's = u + l = 00000008, car = 0', 'mul1 = s + car = 00000008']],
  ['H5', ['00000018 · 00000004 = u:l = 00000000 00000060', 'd = u + u = 00000000, car1 = 0 (the bit lost)',
    'f = d + car1 + car1 = 00000000', 's = f + l = 00000060, car2 = 0', 'mul2 = s + car2 + car2 = 00000060']],
  ['Q', ['P = 01', 'Q = 00000004']],
  // H4 is J1⁴ by mul1 xor J1⁴ by mul2.
  ['H4', ['00000001 xor 00000002 = 00000003']],
  ['byt', ['byte 0: 00 → 01, PAT bit 7 = 1 (it was 00)', 'byte 1: FF → FE, PAT bit 6 = 1 (it was FF)',
    'byte 2: 00 → 03, PAT bit 5 = 1 (it was 00)', 'byte 3: FF → F8, PAT bit 4 = 1 (it was FF)',
    'byte 4: 00 → 0F, PAT bit 3 = 1 (it was 00)', 'byte 5: 00 → 1F, PAT bit 2 = 1 (it was 00)',
    'byte 6: 00 → 3F, PAT bit 1 = 1 (it was 00)', 'byte 7: 00 → 7F, PAT bit 0 = 1 (it was 00)', 'PAT = FF']],
  ['X0', ['byte 0: 00 → 01, PAT bit 7 = 1 (it was 00)', 'byte 1: 00 → 03, PAT bit 6 = 1 (it was 00)',
    'byte 2: 00 → 07, PAT bit 5 = 1 (it was 00)', 'byte 3: 03 → 03, PAT bit 4 = 0',
    'byte 4: 00 → 1D, PAT bit 3 = 1 (it was 00)', 'byte 5: 00 → 3B, PAT bit 2 = 1 (it was 00)',
    'byte 6: 00 → 77, PAT bit 1 = 1 (it was 00)', 'byte 7: 60 → 60, PAT bit 0 = 0', 'PAT = EE']],
  // Without the inner words (the silent step keeps none), nothing to compute.
  ['V0', []],
];
for (const [key, lines] of preludeLines) {
  test(`the prelude's ${key} is computed with its own words`, () => {
    const text = explainPrelude(PRELUDE, key, PRELUDE_CHAINS);
    assert.deepEqual(text.lines, lines);
    assert.ok(text.sentences.length > 0);
    assert.deepEqual(explainOperation('prelude', PRELUDE, key), text);
  });
}

test('the products\' sentences name their moduli, byt\'s its pattern', () => {
  assert.ok(explainPrelude(PRELUDE, 'J1_4', PRELUDE_CHAINS).sentences.join(' ').includes('2³²−1'));
  assert.ok(explainPrelude(PRELUDE, 'H5', PRELUDE_CHAINS).sentences[0].includes('2³²−2'));
  assert.ok(explainPrelude(PRELUDE, 'byt', PRELUDE_CHAINS).sentences[1].includes('J1, K1 and P'));
  assert.ok(explainStep(STEP, 11).sentences[0].includes('2³²−1'));
  assert.ok(explainStep(STEP, 12).sentences[0].includes('2³²−2'));
});

const cells = [
  ['every word of eight digits', STEP, null],
  ['a step\'s input of cells', { inputs: { ...STEP.inputs, A: '2CB 2ED 30F 12' } }, ['A as the cells 2CB 2ED 30F 12']],
  ['two prelude words of cells', { words: { J1: '1 2 3 4', K1: '00000080', P: '2AA 0 0 0' } },
    ['J1 as the cells 1 2 3 4, P as the cells 2AA 0 0 0']],
];
for (const [what, values, names] of cells) {
  test(`the note on quorrel's cells: ${what}`, () => {
    const note = explainCells(values);
    if (names === null) {
      assert.equal(note, null);
      return;
    }
    assert.ok(note.startsWith(`quorrel computed with ${names[0]}, as its terminal shows them.`), note);
    assert.ok(note.includes('lower-case a to f counts 42 to 47'));
  });
}
