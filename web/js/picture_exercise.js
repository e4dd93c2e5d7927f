// Exercises from a seed: the words a step (X, Y, V, W and M, with the
// algorithm's constants A to D) or a prelude (the key J and K) starts from,
// drawn from a seed by a generator of this module's own (splitmix32, in
// 32-bit integer arithmetic, so that every browser and node draw the same
// words), so that #exercise=SEED gives a class the same exercise and the
// lecturer the same answers. The program's own compute module computes the
// exercise's values (picture_compute.js). Pure but for newSeed's default.
import { element } from './dom_element.js';

// The constants the step takes, as the algorithm fixes them.
export const STEP_CONSTANTS = { A: '02040801', B: '00804021', C: 'BFEF7FDF', D: '7DFEFBFF' };
export const EXERCISE_KINDS = ['step', 'prelude'];
const SEED_LIMIT = 0xFFFFFFFF;

// A generator of 32-bit words from a seed: each call the next word.
export function splitmix32(seed) {
  let state = seed | 0;
  return () => {
    state = (state + 0x9E3779B9) | 0;
    let z = state;
    z = Math.imul(z ^ (z >>> 16), 0x85EBCA6B);
    z = Math.imul(z ^ (z >>> 13), 0xC2B2AE35);
    return (z ^ (z >>> 16)) >>> 0;
  };
}

const hex = (word) => word.toString(16).toUpperCase().padStart(8, '0');

// A seed as a link carries it: a whole number 0 to 4294967295 in decimal,
// else null.
export function parseSeed(text) {
  if (!/^[0-9]{1,10}$/.test(String(text ?? ''))) return null;
  const seed = Number(text);
  return seed <= SEED_LIMIT ? seed : null;
}

// A new seed, from random (a function giving a number in [0, 1)).
export function newSeed(random = Math.random) {
  return Math.floor(random() * (SEED_LIMIT + 1)) % (SEED_LIMIT + 1);
}

// The words an exercise of this kind starts from: a step's nine inputs by
// name, or a prelude's J and K; in eight hexadecimal digits.
export function exerciseWords(seed, kind = 'step') {
  const next = splitmix32(seed);
  if (kind === 'prelude') return { J: hex(next()), K: hex(next()) };
  if (kind !== 'step') throw new Error(`no exercise of kind ${kind}`);
  const drawn = Object.fromEntries(['X', 'Y', 'V', 'W', 'M'].map((name) => [name, hex(next())]));
  return { ...drawn, ...STEP_CONSTANTS };
}

// What the compute module is given besides the words: a step is one step of
// the main loop with Z after it (as the test of one step has), a prelude
// is from the key.
export function exerciseBase(kind) {
  return kind === 'prelude' ? { test: 2, typed: false } : { test: 3, block: 1, z: '' };
}

// The title of an exercise: "Exercise 12345: one step of the main loop".
export function exerciseTitle(seed, kind) {
  return `Exercise ${seed}: ${kind === 'prelude' ? 'the prelude from a key J, K' : 'one step of the main loop'}`;
}

// The controls that start a new exercise (data-control="exercise", and
// "exercise-prelude" for a prelude) and the seed of the one shown, which
// the class reads off the screen. on(kind) asks for a new one.
export function exerciseControls(on) {
  const make = (text, control, kind) => {
    const b = element('button', { type: 'button', textContent: text, id: `picture-${control}`,
      title: `Draw the words of a new ${kind === 'step' ? 'step' : 'prelude'} from a new seed, with Predict on` });
    b.dataset.control = control;
    b.addEventListener('click', () => on(kind));
    return b;
  };
  const seed = element('span', { id: 'picture-exercise-seed', className: 'picture-exercise-seed' });
  seed.dataset.control = 'exercise-seed';
  const group = element('span', { className: 'exercise' },
    [make('New exercise', 'exercise', 'step'), make('New prelude exercise', 'exercise-prelude', 'prelude'), ' ', seed]);
  group.setAttribute('role', 'group');
  group.setAttribute('aria-label', 'Exercises');
  return { group, seed };
}
