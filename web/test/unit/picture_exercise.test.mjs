// Exercises from a seed: the generator against an independent one (in
// BigInt), the words drawn the same for a seed and different for others,
// the seeds a link may carry.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { STEP_CONSTANTS, exerciseWords, newSeed, parseSeed, splitmix32 } from '../../js/picture_exercise.js';

// splitmix32 again, in BigInt arithmetic.
function* reference(seed) {
  const mask = 0xFFFFFFFFn;
  let state = BigInt(seed);
  for (;;) {
    state = (state + 0x9E3779B9n) & mask;
    let z = ((state ^ (state >> 16n)) * 0x85EBCA6Bn) & mask;
    z = ((z ^ (z >> 13n)) * 0xC2B2AE35n) & mask;
    yield Number(z ^ (z >> 16n));
  }
}

test('the generator is splitmix32 for seeds across the range', () => {
  for (const seed of [0, 1, 12345, 0x7FFFFFFF, 0x80000000, 0x9E3779B9, 0xFFFFFFFF]) {
    const next = splitmix32(seed);
    const want = reference(seed);
    for (let i = 0; i < 50; i += 1) assert.equal(next(), want.next().value, `seed ${seed}, word ${i}`);
  }
});

test('a seed draws the same words each time, other seeds others; a step keeps the constants', () => {
  const hex = (n) => n.toString(16).toUpperCase().padStart(8, '0');
  for (const seed of [0, 1, 12345, 0xFFFFFFFF]) {
    const words = exerciseWords(seed, 'step');
    assert.deepEqual(words, exerciseWords(seed, 'step'));
    const want = reference(seed);
    for (const name of ['X', 'Y', 'V', 'W', 'M']) assert.equal(words[name], hex(want.next().value), name);
    for (const [name, word] of Object.entries(STEP_CONSTANTS)) assert.equal(words[name], word);
    const key = exerciseWords(seed, 'prelude');
    assert.deepEqual(Object.keys(key), ['J', 'K']);
    assert.deepEqual([key.J, key.K], [words.X, words.Y], 'the same draw');
  }
  const drawn = new Set([0, 1, 2, 3, 12345, 12346].map((seed) => JSON.stringify(exerciseWords(seed))));
  assert.equal(drawn.size, 6);
  assert.throws(() => exerciseWords(1, 'coda'));
});

test('a seed in a link is a whole number 0 to 4294967295 in decimal', () => {
  for (const [text, seed] of [['0', 0], ['12345', 12345], ['4294967295', 4294967295], ['007', 7],
    ['4294967296', null], ['-1', null], ['1e3', null], ['12a', null], ['', null], [null, null], [' 1', null]]) {
    assert.equal(parseSeed(text), seed, String(text));
  }
  assert.equal(newSeed(() => 0), 0);
  assert.equal(newSeed(() => 0.999999999999), 4294967295);
  assert.equal(parseSeed(String(newSeed())) !== null, true);
});
