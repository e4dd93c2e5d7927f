// The picture of one prelude: the key and its conditioning, the powers of J1
// and K1 by both moduli with the H words made from them, Q and H5, and the
// three conditionings that give X0, Y0, V0, W, S and T.
import { BOX_HEIGHT, BOX_WIDTH, NODE_RX, arrow, label, opNode, svgDocument, wordBox } from './svg_parts.js';
import { innerText } from './step_values.js';

const WIDTH = 630;
const half = BOX_HEIGHT / 2;
const rx = NODE_RX;
const boxHalf = BOX_WIDTH / 2;

// How each power is formed: J1 to the n is power a times power b.
const J1_POWERS = [[2, 1, 1], [4, 2, 2], [6, 2, 4], [8, 2, 6]];
const K1_POWERS = [[2, 1, 1], [4, 2, 2], [5, 1, 4], [7, 2, 5], [9, 2, 7]];
export const PRELUDE_CHAINS = { J1: J1_POWERS, K1: K1_POWERS };
// The H word that the xor of the two forms of a power gives.
export const H_OF = { J1: { 4: 'H4', 6: 'H6', 8: 'H8' }, K1: { 5: 'H0', 7: 'H7', 9: 'H9' } };
const DERIVED = [
  { from: ['H4', 'H5'], to: ['X0', 'Y0', 'PAT_X0Y0'] },
  { from: ['H6', 'H7'], to: ['V0', 'W', 'PAT_V0W'] },
  { from: ['H8', 'H9'], to: ['S', 'T', 'PAT_ST'] },
];

export const SUPERSCRIPT = { 1: '', 2: '²', 4: '⁴', 5: '⁵', 6: '⁶', 7: '⁷', 8: '⁸', 9: '⁹' };
const power = (word, n) => `${word}${SUPERSCRIPT[n]}`;

// values: { typed: true when J1, K1 and P were typed as they are (test 2),
// words: { J, K, J1, K1, P, Q, J1_2_MUL1, ..., H4, ..., X0, ..., PAT_ST } },
// each word in eight hexadecimal digits.
export function drawPrelude(values, title = 'The prelude') {
  const w = values.words;
  const flows = [];
  const parts = [label({ x: 12, y: 24, text: title, kind: 'title', anchor: 'start' })];
  const flow = (points, ops) => flows.push(arrow(points, ops));
  const inner = (name) => innerText(values.inner && values.inner[name]);
  const box = (x, y, caption, name, ops, kind = 'result') =>
    parts.push(wordBox({ x, y, caption, value: w[name], data: { 'data-prelude': name, 'data-inner': inner(name) },
      ops, kind, name: caption || name.replace(/_MUL/, ' by mul') }));
  const copy = (x, y, name, ops) => parts.push(wordBox({ x, y, caption: name, value: w[name], ops, kind: 'copy' }));

  // The key.
  let y = 70;
  if (values.typed) {
    parts.push(label({ x: 330, y: y + 5, text: 'J1, K1 and P as typed', anchor: 'start' }));
    box(55, y, 'J1', 'J1', ['J1_2', 'J1_4', 'J1_6', 'J1_8'], 'input');
    box(160, y, 'K1', 'K1', ['K1_2', 'K1_4', 'K1_5', 'K1_7', 'K1_9'], 'input');
    box(265, y, 'P', 'P', ['Q'], 'input');
  } else {
    box(55, y, 'J', 'J', ['byt'], 'input');
    box(160, y, 'K', 'K', ['byt'], 'input');
    parts.push(opNode({ x: 258, y, name: 'byt', number: '', ops: ['byt'] }));
    flow([[55 + boxHalf, y], [258 - rx, y]], ['byt']);
    box(362, y, 'J1', 'J1', ['byt', 'J1_2', 'J1_4', 'J1_6', 'J1_8']);
    box(467, y, 'K1', 'K1', ['byt', 'K1_2', 'K1_4', 'K1_5', 'K1_7', 'K1_9']);
    box(572, y, 'P', 'P', ['byt', 'Q']);
    flow([[258 + rx, y], [362 - boxHalf, y]], ['byt']);
  }

  // The powers, a row each: by mul1, by mul2, and where one is made, the
  // H word of their xor.
  const col = { mul1: 215, mul2: 320, xor: 420, h: 522 };
  y += 56;
  parts.push(label({ x: 12, y, text: 'Powers by mul1 (modulo 2³²−1) and by mul2 (modulo 2³²−2)', anchor: 'start' }));
  y += 22;
  parts.push(label({ x: col.mul1, y, text: 'by mul1' }));
  parts.push(label({ x: col.mul2, y, text: 'by mul2' }));
  y -= 18;
  const rows = [];
  for (const [word, chain] of [['J1', J1_POWERS], ['K1', K1_POWERS]]) {
    for (const [n, a, b] of chain) {
      y += 48;
      const op = `${word}_${n}`;
      const h = H_OF[word][n];
      const ops = [op];
      if (h) ops.push(h);
      // The rows this power is made from are lit with it, and so are the
      // rows made from it.
      for (const later of chain) if (later[1] === n || later[2] === n) ops.push(`${word}_${later[0]}`);
      parts.push(label({ x: 12, y: y + 5, text: `${power(word, n)} = ${power(word, a)}·${power(word, b)}`,
        anchor: 'start' }));
      box(col.mul1, y, '', `${word}_${n}_MUL1`, ops);
      box(col.mul2, y, '', `${word}_${n}_MUL2`, ops);
      if (h) {
        parts.push(opNode({ x: col.xor, y, name: 'xor', number: h, ops: [h] }));
        flow([[col.mul2 + boxHalf, y], [col.xor - rx, y]], [h]);
        flow([[col.mul1, y + half], [col.mul1, y + half + 6], [col.xor, y + half + 6], [col.xor, y + 15]], [h]);
        box(col.h, y, '', h, [h, ...DERIVED.filter((d) => d.from.includes(h)).map((d) => d.to[0]),
          ...(h === 'H0' ? ['H5'] : [])]);
        parts.push(label({ x: col.h + boxHalf + 6, y: y + 5, text: h, anchor: 'start' }));
        flow([[col.xor + rx, y], [col.h - boxHalf, y]], [h]);
      }
      rows.push(op);
    }
    y += 14;
  }

  // Q = (P + 1) squared, and H5 = mul2(H0, Q).
  y += 48;
  parts.push(label({ x: 12, y: y + 5, text: 'H5 = mul2(H0, Q)', anchor: 'start' }));
  copy(col.mul1, y, 'H0', ['H5']);
  box(col.mul2, y, 'Q = (P + 1)²', 'Q', ['Q', 'H5']);
  parts.push(opNode({ x: col.xor, y, name: 'mul2', number: 'H5', ops: ['H5'] }));
  flow([[col.mul2 + boxHalf, y], [col.xor - rx, y]], ['H5']);
  box(col.h, y, '', 'H5', ['H5', 'X0']);
  parts.push(label({ x: col.h + boxHalf + 6, y: y + 5, text: 'H5', anchor: 'start' }));
  flow([[col.xor + rx, y], [col.h - boxHalf, y]], ['H5']);

  // The three conditionings.
  y += 40;
  parts.push(label({ x: 12, y: y + 8, text: 'Conditioned by byt:', anchor: 'start' }));
  for (const d of DERIVED) {
    y += 56;
    const op = d.to[0];
    copy(55, y, d.from[0], [op]);
    copy(160, y, d.from[1], [op]);
    parts.push(opNode({ x: 258, y, name: 'byt', number: '', ops: [op] }));
    flow([[160 + boxHalf, y], [258 - rx, y]], [op]);
    flow([[258 + rx, y], [362 - boxHalf, y]], [op]);
    box(362, y, d.to[0], d.to[0], [op]);
    box(467, y, d.to[1], d.to[1], [op]);
    box(572, y, 'PAT', d.to[2], [op]);
  }
  const height = y + half + 24;
  const description = `The prelude's words: ${Object.entries(w).map(([name, value]) => `${name} ${value}`).join(', ')}.`;
  return svgDocument({ width: WIDTH, height, title, description, parts: [...flows, ...parts] });
}

// The prelude's operations in order, for stepping through them.
export function preludeOperations(values) {
  const ops = values.typed ? [] : [{ key: 'byt', label: 'J1, K1 and P = byt(J, K)' }];
  for (const [word, chain] of [['J1', J1_POWERS], ['K1', K1_POWERS]]) {
    for (const [n, a, b] of chain) {
      ops.push({ key: `${word}_${n}`, label: `${power(word, n)} = ${power(word, a)}·${power(word, b)}, by mul1 and mul2` });
      const h = H_OF[word][n];
      if (h) ops.push({ key: h, label: `${h} = the xor of both ${power(word, n)}` });
    }
  }
  ops.push({ key: 'Q', label: 'Q = (P + 1)²' });
  ops.push({ key: 'H5', label: 'H5 = mul2(H0, Q)' });
  for (const d of DERIVED) ops.push({ key: d.to[0], label: `${d.to[0]}, ${d.to[1]} = byt(${d.from[0]}, ${d.from[1]})` });
  return ops;
}
