// The lines above each picture: its title (the test as the menu names it,
// and which step of it), where it stands in the session, and the operation
// lit.
const MENU_NAMES = {
  2: 'Test prelude (Table 3)',
  3: 'Test main (Table 4)',
  4: 'Test prelude + main + coda (Table 5)',
  5: 'Test and timing of repeated message blocks (Table 6)',
};

export function entryTitle(entry) {
  const v = entry.values;
  const test = MENU_NAMES[v.test] || `Test ${v.test}`;
  if (entry.kind === 'prelude') return `${test}: the prelude${v.typed ? ' from J1, K1 and P as typed' : ''}`;
  if (v.test === 3) return `${test}: one step of the main loop`;
  if (v.block === 'S' || v.block === 'T') return `${test}: coda, the step on ${v.block}`;
  return `${test}: block ${v.block}`;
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
