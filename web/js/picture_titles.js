// The line above each picture: which test, and which step of it.
export function entryTitle(entry) {
  const v = entry.values;
  const test = `Test ${v.test}`;
  if (entry.kind === 'prelude') return `${test}: the prelude${v.typed ? ' from J1, K1 and P as typed' : ''}`;
  if (v.test === 3) return `${test}: one step of the main loop`;
  if (v.block === 'S' || v.block === 'T') return `${test}: coda, the step on ${v.block}`;
  return `${test}: block ${v.block}`;
}
