// What the bit view shows of a word: its 32 binary digits as two halves,
// bits 31 to 16 and 15 to 0, each in two groups of 8, with the bits that its
// operation moved, forced or changed, or that a flip changed, marked. In the
// drawing the halves are two lines of the value's SVG text; beside it, in
// the bit table (picture_view.js builds its rows), they are halves that wrap
// onto two rows where the line is too narrow for both. Pure: no DOM.
import { STEP_RESULTS, operandOf } from './step_values.js';

// The two halves of a word: in each, a piece for every bit, { bit, digit,
// mark } (mark undefined where the bit is not marked), with a blank between
// its groups of 8. marks: bit number → 'moved', 'forced', 'changed' or
// 'flipped'.
export function bitHalves(hex, marks) {
  const word = parseInt(hex, 16);
  return [31, 15].map((from) => {
    const pieces = [];
    for (let bit = from; bit > from - 16; bit -= 1) {
      pieces.push({ bit, digit: String((word >>> bit) & 1), mark: marks.get(bit) });
      if (bit === from - 7) pieces.push(' ');
    }
    return pieces;
  });
}

// The value's text in the drawing as two lines of SVG tspans at x; a
// marked bit is its own tspan (data-mark says why, data-bit which bit).
export function bitLines(hex, marks, x) {
  return bitHalves(hex, marks).map((pieces, line) => `<tspan class="bit-line" x="${x}" dy="${line ? 12 : -6}">`
    + pieces.map((p) => {
      if (p === ' ') return p;
      return p.mark ? `<tspan class="bit ${p.mark}" data-mark="${p.mark}" data-bit="${p.bit}">${p.digit}</tspan>` : p.digit;
    }).join('')
    + (line ? '</tspan>' : ' </tspan>')).join('');  // the blank between the lines' groups, for a reader
}

// One word's row of the bit table: its name as the drawing labels it, and
// its digits; "?" where predict mode hides it, and a word of quorrel's cells
// as it is.
export function bitRowParts(name, hex, marks, hidden) {
  if (hidden) return { word: name, hidden: true, text: '?' };
  if (!/^[0-9A-F]{8}$/.test(hex)) return { word: name, hidden: false, text: hex };
  return { word: name, hidden: false, hex, halves: bitHalves(hex, marks) };
}

// The bits a value's operation marks, for the value drawn as `ref` names it
// ({ input } or { step }, as its data-input or data-step): cyc the bit that
// came round (bit 31 of V, which becomes bit 0), or and and the bits that
// their constant forces, xor the bits that it changed in its first operand.
export function markedBits(values, ref) {
  const marks = new Map();
  if (ref.input === 'V') marks.set(31, 'moved');
  const number = Number(ref.step);
  if (!number) return marks;
  const v = STEP_RESULTS[number - 1];
  if (v.op === 'cyc') marks.set(0, 'moved');
  if (!['or', 'and', 'xor'].includes(v.op)) return marks;
  const second = parseInt(operandOf(values, v.operands[1]), 16);
  for (let bit = 0; bit < 32; bit += 1) {
    const one = ((second >>> bit) & 1) === 1;
    if (v.op === 'or' && one) marks.set(bit, 'forced');
    if (v.op === 'and' && !one) marks.set(bit, 'forced');
    if (v.op === 'xor' && one) marks.set(bit, 'changed');
  }
  return marks;
}
