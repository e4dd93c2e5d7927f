// Where the terminal printed each value of a step: the lines of the trace as
// each program prints them, found in the terminal's buffer, so that lighting
// an operation marks the line that printed its result and selecting a line
// lights its operations.
import { STEP_RESULTS } from './step_values.js';
import { VALUE_TABLE } from './value_table.js';

// A word as vantrel prints it ("%lX": no leading zeros) or as quorrel does
// (four byte groups).
function printed(program, hex) {
  if (program === 'quorrel') return /^[0-9A-F]{8}$/.test(hex) ? hex.match(/../g).join(' ') : hex;
  return hex.replace(/^0+(?=.)/, '');
}

// The step's printed lines in order, each with the operations whose result
// it shows: a traced step prints all twelve, a block of tests 4 and 5 only X
// and Y; Z after the step where the program formed it.
export function printedLines(program, values) {
  const r = (n) => values.results[STEP_RESULTS[n - 1].name];
  const label = (n) => STEP_RESULTS[n - 1].labels[program === 'quorrel' ? 'quorrel' : 'vantrel'];
  const traced = values.test === 3;
  const pairs = traced ? [[1], [2], [3, 4], [5, 6], [7, 8], [9, 10], [11, 12]] : [[11, 12]];
  const lines = [];
  for (const ops of pairs) {
    if (program === 'quorrel') {
      for (const n of ops) lines.push({ ops: [n], text: `${label(n)}${printed(program, r(n))}` });
    } else {
      const text = ops.map((n) => `${label(n)}${printed(program, r(n))}`)
        .join(traced ? '   ' : '  ');
      lines.push({ ops, text });
    }
  }
  if (values.z) lines.push({ ops: ['Z'], text: program === 'quorrel' ? `Z=${printed(program, values.z)}` : `Z= ${printed(program, values.z)}` });
  return lines;
}

// The prelude's printed lines in order, each with the operation whose words
// it shows: the H words, the three conditionings and quorrel's Q under the
// labels of the table of the values, and where byt made J1, K1 and P from
// the key, the line that printed them (vantrel prints P only).
export function printedPreludeLines(program, values) {
  const w = (name) => printed(program, values.words[name]);
  const quorrel = program === 'quorrel';
  const labels = Object.fromEntries(VALUE_TABLE.prelude.map((v) => [v.name, (v.printed || {})[program]]));
  const line = (ops, label, word) => ({ ops, text: `${label}${w(word)}` });
  const keyLine = (name) => line(['byt'], quorrel ? `${name}=` : `${name}= `, name === 'PAT' ? 'P' : name);
  const lines = [];
  if (!values.typed) lines.push(keyLine(quorrel ? 'PAT' : 'P'));
  if (quorrel) {
    lines.push(line(['Q'], labels.Q, 'Q'));
    if (!values.typed) lines.push(keyLine('J1'), keyLine('K1'));
  }
  const hWords = VALUE_TABLE.prelude.map((v) => v.name).filter((name) => /^H\d$/.test(name));
  for (const h of hWords) lines.push(line([h], labels[h], h));
  for (const [first, second, pat] of [['X0', 'Y0', 'PAT_X0Y0'], ['V0', 'W', 'PAT_V0W'], ['S', 'T', 'PAT_ST']]) {
    const shown = [line([first], labels[first], first), line([first], labels[second], second),
      line([first], labels[pat], pat)];
    if (quorrel) lines.push(...shown);
    else lines.push({ ops: [first], text: shown.map((l) => l.text).join('  ') });
  }
  return lines;
}

// The printed lines of an entry of the picture (a step or a prelude), from
// the session's values, which are what the terminal printed.
export function printedEntryLines(program, entry) {
  return entry.kind === 'step' ? printedLines(program, entry.values) : printedPreludeLines(program, entry.values);
}

function bufferRows(terminal) {
  const buffer = terminal.buffer.active;
  const rows = [];
  for (let i = 0; i < buffer.length; i += 1) rows.push(buffer.getLine(i).translateToString(true).trimEnd());
  return rows;
}

// The rows of each printed line of the step that is the `occurrence`-th
// (from 0) with these same lines: { key: [rows] } by operation.
export function findRows(terminal, lines, occurrence) {
  const rows = bufferRows(terminal);
  const found = [];
  let from = 0;
  for (let start = 0; start < rows.length; start += 1) {
    if (rows[start] !== lines[0].text || start < from) continue;
    // The lines follow in order, other lines (a heading, a time) between.
    const at = [start];
    let row = start + 1;
    for (const line of lines.slice(1)) {
      while (row < rows.length && row - at[at.length - 1] <= 3 && rows[row] !== line.text) row += 1;
      if (row >= rows.length || rows[row] !== line.text) break;
      at.push(row);
      row += 1;
    }
    if (at.length === lines.length) {
      found.push(at);
      from = at[at.length - 1] + 1;
    }
  }
  const match = found[occurrence];
  const byOp = {};
  if (!match) return byOp;
  lines.forEach((line, i) => { for (const op of line.ops) (byOp[op] ||= []).push(match[i]); });
  return byOp;
}
