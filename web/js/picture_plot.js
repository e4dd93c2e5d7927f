// One flipped bit followed through a whole message: the message's prelude
// and steps computed again by the program with the bit flipped (the key's J
// or K, or one block's M), and a small plot of the bits of X, Y and Z that
// differ from the session's, block by block. Pure: the computing is given
// (picture_compute.js on the page).
import { differingBits, flipBit } from './picture_edit.js';
import { escapeText } from './svg_parts.js';

// The run of a message that entry `index` belongs to: its prelude and its
// steps up to the coda's step on T, all of one test; null if it has none.
export function messageRun(entries, index) {
  let start = index;
  while (start >= 0 && entries[start].kind !== 'prelude') start -= 1;
  if (start < 0) return null;
  const test = entries[start].values.test;
  if (test !== 4 && test !== 5) return null;
  const steps = [];
  for (let i = start + 1; i < entries.length && entries[i].kind === 'step' && entries[i].values.test === test; i += 1) {
    steps.push(entries[i]);
    if (entries[i].values.block === 'T') break;
  }
  if (steps.length === 0 || steps[steps.length - 1].values.block !== 'T') return null;
  if (index > start + steps.length) return null;
  return { prelude: entries[start], steps };
}

// flip: { name: 'J' or 'K', bit } or { name: 'M', block, bit }; compute:
// { prelude(values, words), step(values, inputs) }, each giving the values
// computed again. Returns, for each step, the X, Y (and Z on T) computed
// with the bit flipped.
export async function flippedMessage(run, flip, compute) {
  const p = run.prelude.values;
  let prelude = p;
  if (flip.name === 'J' || flip.name === 'K') {
    prelude = await compute.prelude(p, { J: p.words.J, K: p.words.K, [flip.name]: flipBit(p.words[flip.name], flip.bit) });
  }
  let { X0: x, Y0: y, V0: v } = prelude.words;
  const w = prelude.words.W;
  const out = [];
  for (const entry of run.steps) {
    const s = entry.values;
    let m = s.block === 'S' || s.block === 'T' ? prelude.words[s.block] : s.inputs.M;
    if (flip.name === 'M' && String(flip.block) === s.block) m = flipBit(m, flip.bit);
    const computed = await compute.step(s, { ...s.inputs, X: x, Y: y, V: v, W: w, M: m });
    x = computed.results.X_MUL1;
    y = computed.results.Y_MUL2A;
    v = computed.results.V_CYC;
    out.push({ block: s.block, X: x, Y: y, Z: computed.z });
  }
  return out;
}

// The line above the plot: which bit was flipped.
export function plotCaption(flip) {
  const where = flip.name === 'M' ? `of block ${flip.block}'s M` : `of ${flip.name}`;
  return `Bits of X, Y and Z that differ, block by block, with bit ${flip.bit} ${where} flipped`;
}

// The plot: a column of 32 cells for X and one for Y at every block (bit 31
// at the top), Z beside the last; a differing bit filled. Each column's
// group carries data-block, data-word and data-differs (its count).
export function drawPlot(run, flipped, caption) {
  const cell = 5;
  const gap = 4;
  const left = 34;
  const top = 14;
  const columns = [];
  run.steps.forEach((entry, i) => {
    const session = entry.values.results;
    columns.push({ block: entry.values.block, word: 'X', a: session.X_MUL1, b: flipped[i].X });
    columns.push({ block: entry.values.block, word: 'Y', a: session.Y_MUL2A, b: flipped[i].Y });
  });
  const last = run.steps[run.steps.length - 1].values;
  if (last.z) columns.push({ block: 'T', word: 'Z', a: last.z, b: flipped[flipped.length - 1].Z });
  let x = left;
  let parts = '';
  let previousBlock = null;
  for (const c of columns) {
    if (c.block !== previousBlock && previousBlock !== null) x += gap * 2;
    if (c.word === 'Z') x += gap * 2;
    const bits = new Set(differingBits(c.a, c.b));
    parts += `<g class="plot-column" data-block="${escapeText(c.block)}" data-word="${c.word}" data-differs="${bits.size}">`
      + `<title>${c.word} after block ${escapeText(c.block)}: ${bits.size} bits differ</title>`;
    for (let bit = 31; bit >= 0; bit -= 1) {
      parts += `<rect x="${x}" y="${top + (31 - bit) * cell}" width="${cell - 1}" height="${cell - 1}"`
        + ` class="${bits.has(bit) ? 'differs' : 'same'}"/>`;
    }
    parts += `<text x="${x + 2}" y="${top - 4}" class="plot-word">${c.word}</text></g>`;
    if (c.word !== 'Z' && (c.word === 'Y')) {
      parts += `<text x="${x - 2}" y="${top + 32 * cell + 12}" class="plot-block">${escapeText(c.block)}</text>`;
    }
    previousBlock = c.block;
    x += cell + 1;
  }
  const width = x + 12;
  const height = top + 32 * cell + 20;
  return `<svg xmlns="http://www.w3.org/2000/svg" class="picture-plot" viewBox="0 0 ${width} ${height}" width="${width * 2}"`
    + ` role="img" aria-label="${escapeText(caption)}"><style>`
    + '.picture-plot .same { fill: #e6e9ee; } .picture-plot .differs { fill: #7a2cc0; }'
    + '.picture-plot text { font: 8px system-ui, sans-serif; fill: #334; }</style>'
    + `<text x="2" y="${top + 6}">bit 31</text><text x="2" y="${top + 32 * cell - 1}">bit 0</text>`
    + parts + '</svg>';
}
