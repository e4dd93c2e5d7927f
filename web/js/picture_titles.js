// The lines above each picture: its title (the test as the menu names it,
// and which step of it, or the exercise and its seed), where it stands in
// the session, and the operation lit.
import { exerciseTitle } from './picture_exercise.js';

const MENU_NAMES = {
  2: 'Test prelude (Table 3)',
  3: 'Test main (Table 4)',
  4: 'Test prelude + main + coda (Table 5)',
  5: 'Test and timing of repeated message blocks (Table 6)',
};

// Which part of its test an entry is: "the prelude", "block 2", "coda,
// the step on S", "one step of the main loop".
export function entryPart(entry) {
  const v = entry.values;
  if (entry.kind === 'prelude') return `the prelude${v.typed ? ' from J1, K1 and P as typed' : ''}`;
  if (v.test === 3) return 'one step of the main loop';
  if (v.block === 'S' || v.block === 'T') return `coda, the step on ${v.block}`;
  return `block ${v.block}`;
}

export function entryTitle(entry) {
  if (entry.exercise) return exerciseTitle(entry.exercise.seed, entry.exercise.kind);
  return `${MENU_NAMES[entry.values.test] || `Test ${entry.values.test}`}: ${entryPart(entry)}`;
}

// What the step slider says of its value: "step 2 of 3: block 2".
export function entryValueText(index, count, entry) {
  return `step ${index + 1} of ${count}: ${entryPart(entry)}`;
}

// The name of an operation node for assistive technology: "Operation 7:
// F = F or A, 0000000F" (its value "?" while predict mode hides it).
export function operationName(op, value) {
  return `Operation ${op.key}: ${op.label}, ${value}`;
}

// The title with the entry's place among the session's: "2 of 5: …".
export function entryLine(index, count, title) {
  return `${index + 1} of ${count}: ${title}`;
}

// The line of operation n (an index into ops), or of all of them (null).
export function operationLine(ops, n) {
  if (n === null) return `All ${ops.length} operations; Next steps through them one by one.`;
  return `Operation ${n + 1} of ${ops.length}: ${ops[n].label}`;
}
