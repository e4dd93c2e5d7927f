// The words a student may edit or flip: which they are for a step and for
// each kind of prelude, an edit written in eight upper-case digits (or
// refused), one bit flipped, and the bits two words differ in.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { cellsText, differingBits, editableWords, editedWords, flipBit, flippedWords, preludeEditable, quorrelCells,
  typedWord, wordCells } from '../../js/picture_edit.js';

const PRELUDE = { J: '00FF00FF', K: '00000000', J1: '01FF01FF', K1: '00000001', P: '000000FF', H4: '00000003' };

test('a step starts from its state, its block and the constants; a prelude from its key or from J1, K1 and P', () => {
  const inputs = { X: '1', Y: '2', V: '3', W: '4', M: '5', A: '6', B: '7', C: '8', D: '9', Z: 'not an input' };
  assert.deepEqual(editableWords('step', { inputs }),
    { X: '1', Y: '2', V: '3', W: '4', M: '5', A: '6', B: '7', C: '8', D: '9' });
  assert.deepEqual(editableWords('prelude', { typed: false, words: PRELUDE }), { J: '00FF00FF', K: '00000000' });
  assert.deepEqual(editableWords('prelude', { typed: true, words: PRELUDE }),
    { J1: '01FF01FF', K1: '00000001', P: '000000FF' });
  assert.deepEqual([preludeEditable({ typed: true }), preludeEditable({})], [['J1', 'K1', 'P'], ['J', 'K']]);
});

const edits = [
  [{ J: 'ab' }, { J: '000000AB', K: '00000000' }],
  [{ J: ' 1234abcd ', K: 'FfFfFfFf' }, { J: '1234ABCD', K: 'FFFFFFFF' }],
  [{}, { J: '00FF00FF', K: '00000000' }],
];
for (const [changes, expected] of edits) {
  test(`an edit ${JSON.stringify(changes)} of the key`, () => {
    const words = { J: '00FF00FF', K: '00000000' };
    assert.deepEqual(editedWords('prelude', words, changes), expected);
    assert.deepEqual(words, { J: '00FF00FF', K: '00000000' }, 'the words given stay as they were');
  });
}

const refusals = [
  [{ J1: '1' }, 'J1: not a word of this prelude in hexadecimal: 1'],
  [{ J: '1 2' }, 'J: not a word of this prelude in hexadecimal: 1 2'],
  [{ K: '0x12' }, 'K: not a word of this prelude in hexadecimal: 0x12'],
  [{ K: '' }, 'K: not a word of this prelude in hexadecimal: '],
];
for (const [changes, message] of refusals) {
  test(`an edit ${JSON.stringify(changes)} is refused`, () => {
    assert.throws(() => editedWords('prelude', { J: '00FF00FF', K: '00000000' }, changes), { message });
  });
}

const flips = [['00000000', 0, '00000001'], ['00000000', 31, '80000000'], ['FFFFFFFF', 31, '7FFFFFFF'],
  ['12345678', 4, '12345668'], ['80000000', 31, '00000000']];
for (const [hex, bit, expected] of flips) {
  test(`bit ${bit} of ${hex} flipped`, () => {
    assert.equal(flipBit(hex, bit), expected);
    assert.deepEqual(differingBits(hex, expected), [bit]);
  });
}

test('a flip of one word leaves the others; a word not there or a bit out of range is refused', () => {
  const words = { J: '00FF00FF', K: '00000000' };
  assert.deepEqual(flippedWords(words, 'K', 7), { J: '00FF00FF', K: '00000080' });
  assert.deepEqual(words, { J: '00FF00FF', K: '00000000' });
  assert.throws(() => flippedWords(words, 'M', 0), { message: 'no bit 0 of M to flip' });
  assert.throws(() => flippedWords(words, 'J', 32), { message: 'no bit 32 of J to flip' });
  assert.throws(() => flippedWords(words, 'J', undefined), { message: 'no bit undefined of J to flip' });
});

test('the bits two words differ in, from bit 0 up', () => {
  assert.deepEqual(differingBits('00000000', '00000000'), []);
  assert.deepEqual(differingBits('80000001', '00000000'), [0, 31]);
  assert.deepEqual(differingBits('FFFFFFFF', '00000000'), Array.from({ length: 32 }, (_, i) => i));
  assert.deepEqual(differingBits('0000F00F', '0000F0F0'), [0, 1, 2, 3, 4, 5, 6, 7]);
});

// A word typed into an edit field, as each program takes it: vantrel reads
// hexadecimal of any length and keeps the low 32 bits; quorrel the first
// eight characters, a lower-case letter as the cells it makes (a counts 42,
// so "ab" is the cell 16·42 + 43 = 2CB), or four cells as it shows them.
const typed = [
  ['vantrel', '123456789', '23456789'],
  ['vantrel', 'ffffffff0', 'FFFFFFF0'],
  ['vantrel', ' 00000000000000000001 ', '00000001'],
  ['vantrel', 'abcdef12', 'ABCDEF12'],
  ['quorrel', '123456789', '12345678'],
  ['quorrel', 'ABCDEF12', 'ABCDEF12'],
  ['quorrel', 'abcdef12', '2CB 2ED 30F 12'],
  ['quorrel', 'ab', '00 00 00 2CB'],
  ['quorrel', '2CB 2ED 30F 12', '2CB 2ED 30F 12'],
  ['quorrel', '2cb 2ed 30f 12', '2CB 2ED 30F 12'],
  ['quorrel', '00 00 00 2CB', '00 00 00 2CB'],
  ['quorrel', '01 02 03 04', '01020304'],
];
for (const [program, text, word] of typed) {
  test(`${program} takes "${text}" as ${word}`, () => {
    assert.deepEqual(typedWord(text, program), { word });
    assert.deepEqual(editedWords('step', { X: '00000000' }, { X: text }, program), { X: word });
  });
}

const untaken = [
  ['vantrel', '', /Type a word/],
  ['vantrel', '   ', /Type a word/],
  ['vantrel', '12 34', /no word in hexadecimal/],
  ['vantrel', '0x12', /no word in hexadecimal/],
  ['vantrel', 'G', /no word in hexadecimal/],
  ['quorrel', '', /Type a word/],
  ['quorrel', '2CB 2ED 30F', /not four cells/],
  ['quorrel', 'xyz', /no word in hexadecimal/],
];
for (const [program, text, reason] of untaken) {
  test(`${program} refuses "${text}" with a reason`, () => {
    assert.match(typedWord(text, program).error, reason);
    assert.throws(() => editedWords('step', { X: '00000000' }, { X: text }, program),
      (error) => error.field === 'X' && reason.test(error.reason));
  });
}

test('quorrel\'s cells: read from what it shows and shown again, negative ones too', () => {
  assert.deepEqual(quorrelCells('abcdef12'), [0x2CB, 0x2ED, 0x30F, 0x12]);
  assert.deepEqual(quorrelCells('!0'), [0, 0, 0, -15 * 16]);
  for (const cells of [[0x2CB, 0x2ED, 0x30F, 0x12], [-240, 0, 1, 255], [0, 0, 0, 0x2CB], [1, 2, 3, 4]]) {
    assert.deepEqual(wordCells(cellsText(cells)), cells);
  }
  assert.equal(cellsText([-240, 0, 1, 255]), '0FF10 00 01 FF');
  assert.equal(wordCells('ABCDEF12').join(), [0xAB, 0xCD, 0xEF, 0x12].join());
  assert.equal(wordCells('2CB 2ED'), null);
});

test('a bit of quorrel\'s cells flipped in its cell; cells that are the same differ in no bit', () => {
  assert.equal(flipBit('2CB 2ED 30F 12', 0), '2CB 2ED 30F 13');
  assert.equal(flipBit('2CB 2ED 30F 12', 31), '24B 2ED 30F 12');
  assert.deepEqual(differingBits('2CB 2ED 30F 12', '2CB 2ED 30F 12'), []);
  assert.deepEqual(differingBits('2CB 2ED 30F 12', '2CB 2ED 30F 13'), [0]);
  // cell 0: 2CB against CB, its bit 9; cell 1: 00 against 02, its bit 1 (counted as bit 9 too)
  assert.deepEqual(differingBits('00 00 00 2CB', '000002CB'), [9, 9]);
});
