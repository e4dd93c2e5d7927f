// The bit view: a word's 32 digits in halves and groups of 8, as SVG lines
// in the drawing and as a row of the bit table, and the bits that each kind
// of operation marks.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { bitHalves, bitLines, bitRowParts, markedBits } from '../../js/picture_bits.js';

// A half as text: its digits, a marked one as [bit:mark].
const halfText = (pieces) => pieces.map((p) => (p === ' ' ? ' ' : p.mark ? `[${p.bit}:${p.mark}]` : p.digit)).join('');

const halves = [
  ['00000000', new Map(), ['00000000 00000000', '00000000 00000000']],
  ['FFFFFFFF', new Map(), ['11111111 11111111', '11111111 11111111']],
  ['80000001', new Map(), ['10000000 00000000', '00000000 00000001']],
  ['12345678', new Map(), ['00010010 00110100', '01010110 01111000']],
  ['80000001', new Map([[31, 'moved'], [16, 'forced'], [15, 'changed'], [0, 'flipped']]),
    ['[31:moved]0000000 0000000[16:forced]', '[15:changed]0000000 0000000[0:flipped]']],
];
for (const [hex, marks, expected] of halves) {
  test(`the halves of ${hex}${marks.size ? ' with marks' : ''}`, () => {
    const parts = bitHalves(hex, marks);
    assert.deepEqual(parts.map(halfText), expected);
    const bits = parts.flat().filter((p) => p !== ' ').map((p) => p.bit);
    assert.deepEqual(bits, Array.from({ length: 32 }, (_, i) => 31 - i), 'every bit once, 31 first');
    const word = parseInt(parts.flat().filter((p) => p !== ' ').map((p) => p.digit).join(''), 2);
    assert.equal(word, parseInt(hex, 16));
  });
}

test('the drawing\'s two lines of a word, a marked bit its own tspan', () => {
  assert.equal(bitLines('80000001', new Map([[31, 'moved'], [0, 'flipped']]), '56'),
    '<tspan class="bit-line" x="56" dy="-6"><tspan class="bit moved" data-mark="moved" data-bit="31">1</tspan>'
    + '0000000 00000000 </tspan><tspan class="bit-line" x="56" dy="12">00000000 0000000'
    + '<tspan class="bit flipped" data-mark="flipped" data-bit="0">1</tspan></tspan>');
  assert.equal(bitLines('0000FFFF', new Map(), 10),
    '<tspan class="bit-line" x="10" dy="-6">00000000 00000000 </tspan>'
    + '<tspan class="bit-line" x="10" dy="12">11111111 11111111</tspan>');
});

const rows = [
  ['a word', ['4: Y = Y xor M', '0000FF00', new Map([[8, 'changed']]), false],
    { word: '4: Y = Y xor M', hidden: false, hex: '0000FF00', halves: ['00000000 00000000', '1111111[8:changed] 00000000'] }],
  ['a word hidden by predict', ['X', '0000FF00', new Map(), true], { word: 'X', hidden: true, text: '?' }],
  ['quorrel\'s cells', ['A', '2CB 2ED 30F 12', new Map(), false], { word: 'A', hidden: false, text: '2CB 2ED 30F 12' }],
  ['a word in lower case, as no program sends it', ['A', 'abcdef12', new Map(), false],
    { word: 'A', hidden: false, text: 'abcdef12' }],
];
for (const [what, args, expected] of rows) {
  test(`the bit table's row of ${what}`, () => {
    const parts = bitRowParts(...args);
    assert.deepEqual(parts.halves ? { ...parts, halves: parts.halves.map(halfText) } : parts, expected);
  });
}

// A step's values where each operand has its own bits: W, M, A to D.
const VALUES = {
  inputs: { X: '00000000', Y: '00000000', V: '00000000', W: '80000003', M: '0000000F', A: '00000101', B: '10000000',
    C: 'FFFFFFFE', D: '7FFFFFFF' },
  results: { V_CYC: '00000000', E: '00000000', X_XOR_M: '00000000', Y_XOR_M: '00000000', F_ADD: '00000000',
    G_ADD: '00000000', F_OR: '00000000', G_OR: '00000000', F_AND: '00000000', G_AND: '00000000', X_MUL1: '00000000',
    Y_MUL2A: '00000000' },
};
const marked = [
  ['V, whose bit 31 cyc moves round', { input: 'V' }, [[31, 'moved']]],
  ['another input', { input: 'W' }, []],
  ['1, cyc', { step: '1' }, [[0, 'moved']]],
  ['2, xor with W', { step: '2' }, [[0, 'changed'], [1, 'changed'], [31, 'changed']]],
  ['3, xor with M', { step: '3' }, [[0, 'changed'], [1, 'changed'], [2, 'changed'], [3, 'changed']]],
  ['5, add', { step: '5' }, []],
  ['7, or with A', { step: '7' }, [[0, 'forced'], [8, 'forced']]],
  ['8, or with B', { step: '8' }, [[28, 'forced']]],
  ['9, and with C', { step: '9' }, [[0, 'forced']]],
  ['10, and with D', { step: '10' }, [[31, 'forced']]],
  ['11, mul1', { step: '11' }, []],
  ['12, mul2a', { step: '12' }, []],
  ['Z', { output: 'Z' }, []],
];
for (const [what, ref, expected] of marked) {
  test(`the bits marked on ${what}`, () => {
    assert.deepEqual([...markedBits(VALUES, ref)].sort((a, b) => a[0] - b[0]), expected);
  });
}
