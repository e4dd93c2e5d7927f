// The words a student may edit or flip: which they are for a step and for
// each kind of prelude, an edit written in eight upper-case digits (or
// refused), one bit flipped, and the bits two words differ in.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { differingBits, editableWords, editedWords, flipBit, flippedWords, preludeEditable }
  from '../../js/picture_edit.js';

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
