// The line above each picture: the test as the menu names it, and which
// step of it.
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
