// The picture of one main-loop step: its inputs X, Y, V, W, M and the
// constants A to D as boxes, its twelve operations as nodes, the data flow
// as arrows, and each result in a box. F's lane is on the left, G's on the
// right, E in the middle; X' and Y' run down the outer edges to the
// products at the bottom.
import { BOX_HEIGHT, BOX_WIDTH, NODE_RX, NODE_RY, arrow, label, opNode, svgDocument, wordBox } from './svg_parts.js';

// The twelve operations in order: name of the node, what the result is.
export const STEP_OPERATIONS = [
  { name: 'cyc', result: 'V = cyc(V)' },
  { name: 'xor', result: 'E = V xor W' },
  { name: 'xor', result: 'X xor M' },
  { name: 'xor', result: 'Y xor M' },
  { name: 'add', result: 'F = E + Y' },
  { name: 'add', result: 'G = E + X' },
  { name: 'or', result: 'F or A' },
  { name: 'or', result: 'G or B' },
  { name: 'and', result: 'F and C' },
  { name: 'and', result: 'G and D' },
  { name: 'mul1', result: 'X = mul1(X, F)' },
  { name: 'mul2a', result: 'Y = mul2a(Y, G)' },
];

export const STEP_INPUTS = ['X', 'Y', 'V', 'W', 'M', 'A', 'B', 'C', 'D'];

const WIDTH = 582;
const col = { x: 47, f: 169, e: 291, g: 413, y: 535, a: 247, b: 335 };
const boxHalf = BOX_WIDTH / 2;
const TOP = 62;  // below the title
const PITCH = 54;
const row = (n) => TOP + n * PITCH;
const half = BOX_HEIGHT / 2;
const rx = NODE_RX;
const r = NODE_RY;

// values: { inputs: {X, Y, ...}, results: [twelve values], z (optional) },
// each value in eight hexadecimal digits; title: the line above the picture.
export function drawStep(values, title = 'One step of the main loop') {
  const input = (name) => values.inputs[name];
  const result = (n) => values.results[n - 1];
  // The arrows go first, so that boxes, nodes and captions lie over them.
  const flows = [];
  const parts = [label({ x: 12, y: 24, text: title, kind: 'title', anchor: 'start' })];
  const box = (x, y, caption, value, data, ops, kind) =>
    parts.push(wordBox({ x, y, caption, value, data, ops, kind }));
  const inBox = (x, y, name, ops) => box(x, y, name, input(name), { 'data-input': name }, ops, 'input');
  const constBox = (x, y, name, ops) =>
    box(x, y, name, input(name), { 'data-input': name }, ops, 'input constant');
  const outBox = (x, y, n, ops = []) =>
    box(x, y, `${n}: ${STEP_OPERATIONS[n - 1].result}`, result(n), { 'data-step': n }, [n, ...ops], 'result');
  const node = (x, y, n) => parts.push(opNode({ x, y, name: STEP_OPERATIONS[n - 1].name, number: n,
    side: x === col.f ? 'left' : 'right' }));
  const flow = (points, ops) => flows.push(arrow(points, ops));

  // 3 and 4: X xor M and Y xor M, M in the middle.
  inBox(col.x, row(0), 'X', [3]);
  inBox(col.e, row(0), 'M', [3, 4]);
  inBox(col.y, row(0), 'Y', [4]);
  node(col.x, row(1), 3);
  node(col.y, row(1), 4);
  flow([[col.x, row(0) + half], [col.x, row(1) - r]], [3]);
  flow([[col.y, row(0) + half], [col.y, row(1) - r]], [4]);
  flow([[col.e, row(0) + half], [col.e, row(1)], [col.x + rx, row(1)]], [3]);
  flow([[col.e, row(1)], [col.y - rx, row(1)]], [4]);
  outBox(col.x, row(2), 3, [6, 11]);
  outBox(col.y, row(2), 4, [5, 12]);
  flow([[col.x, row(1) + r], [col.x, row(2) - half]], [3]);
  flow([[col.y, row(1) + r], [col.y, row(2) - half]], [4]);

  // 1 and 2: V rotated, then E = V xor W.
  inBox(col.f, row(2), 'V', [1]);
  inBox(col.g, row(2), 'W', [2]);
  node(col.f, row(3), 1);
  flow([[col.f, row(2) + half], [col.f, row(3) - r]], [1]);
  outBox(col.f, row(4), 1, [2]);
  flow([[col.f, row(3) + r], [col.f, row(4) - half]], [1]);
  node(col.e, row(5), 2);
  flow([[col.f, row(4) + half], [col.f, row(5)], [col.e - rx, row(5)]], [2]);
  flow([[col.g, row(2) + half], [col.g, row(5)], [col.e + rx, row(5)]], [2]);
  outBox(col.e, row(6), 2, [5, 6]);
  flow([[col.e, row(5) + r], [col.e, row(6) - half]], [2]);

  // 5 and 6: F = E + Y and G = E + X; G's node lies lower, so that Y's
  // way to F and X's way to G each cross one line only.
  const add5 = row(7) + 8;
  const add6 = add5 + 46;
  node(col.f, add5, 5);
  node(col.g, add6, 6);
  const eBottom = row(6) + half;
  flow([[col.e, eBottom], [col.e, add5 - 26], [col.f, add5 - 26], [col.f, add5 - r]], [5]);
  flow([[col.e, add5 - 26], [col.e, add6 - 26], [col.g, add6 - 26], [col.g, add6 - r]], [6]);
  flow([[col.y, row(2) + half], [col.y, add5], [col.f + rx, add5]], [5]);
  flow([[col.x, row(2) + half], [col.x, add6], [col.g - rx, add6]], [6]);

  // 5 to 10: F's lane and G's lane, the constants between them.
  const rows = { fg: add6 + PITCH, or: add6 + 2 * PITCH, fgOr: add6 + 3 * PITCH, and: add6 + 4 * PITCH,
    fgAnd: add6 + 5 * PITCH };
  outBox(col.f, rows.fg, 5, [7]);
  outBox(col.g, rows.fg, 6, [8]);
  flow([[col.f, add5 + r], [col.f, rows.fg - half]], [5]);
  flow([[col.g, add6 + r], [col.g, rows.fg - half]], [6]);
  node(col.f, rows.or, 7);
  node(col.g, rows.or, 8);
  constBox(col.a, rows.or, 'A', [7]);
  constBox(col.b, rows.or, 'B', [8]);
  flow([[col.a - boxHalf, rows.or], [col.f + rx, rows.or]], [7]);
  flow([[col.b + boxHalf, rows.or], [col.g - rx, rows.or]], [8]);
  flow([[col.f, rows.fg + half], [col.f, rows.or - r]], [7]);
  flow([[col.g, rows.fg + half], [col.g, rows.or - r]], [8]);
  outBox(col.f, rows.fgOr, 7, [9]);
  outBox(col.g, rows.fgOr, 8, [10]);
  flow([[col.f, rows.or + r], [col.f, rows.fgOr - half]], [7]);
  flow([[col.g, rows.or + r], [col.g, rows.fgOr - half]], [8]);
  node(col.f, rows.and, 9);
  node(col.g, rows.and, 10);
  constBox(col.a, rows.and, 'C', [9]);
  constBox(col.b, rows.and, 'D', [10]);
  flow([[col.a - boxHalf, rows.and], [col.f + rx, rows.and]], [9]);
  flow([[col.b + boxHalf, rows.and], [col.g - rx, rows.and]], [10]);
  flow([[col.f, rows.fgOr + half], [col.f, rows.and - r]], [9]);
  flow([[col.g, rows.fgOr + half], [col.g, rows.and - r]], [10]);
  outBox(col.f, rows.fgAnd, 9, [11]);
  outBox(col.g, rows.fgAnd, 10, [12]);
  flow([[col.f, rows.and + r], [col.f, rows.fgAnd - half]], [9]);
  flow([[col.g, rows.and + r], [col.g, rows.fgAnd - half]], [10]);

  // 11 and 12: the products, X' and Y' coming down the outer edges.
  const mul = rows.fgAnd + PITCH;
  const out = mul + PITCH;
  node(col.f, mul, 11);
  node(col.g, mul, 12);
  flow([[col.f, rows.fgAnd + half], [col.f, mul - r]], [11]);
  flow([[col.g, rows.fgAnd + half], [col.g, mul - r]], [12]);
  flow([[col.x, add6], [col.x, mul], [col.f - rx, mul]], [11]);
  flow([[col.y, add5], [col.y, mul], [col.g + rx, mul]], [12]);
  outBox(col.f, out, 11);
  outBox(col.g, out, 12);
  flow([[col.f, mul + r], [col.f, out - half]], [11]);
  flow([[col.g, mul + r], [col.g, out - half]], [12]);

  let height = out + half + 20;
  if (values.z !== undefined && values.z !== null) {
    // Z = X xor Y, where the program formed it (after test 3 and the coda).
    const zNode = out + PITCH;
    const zBox = zNode + PITCH;
    parts.push(opNode({ x: col.e, y: zNode, name: 'xor', number: 'Z', ops: ['Z'] }));
    flow([[col.f, out + half], [col.f, zNode], [col.e - rx, zNode]], ['Z']);
    flow([[col.g, out + half], [col.g, zNode], [col.e + rx, zNode]], ['Z']);
    parts.push(wordBox({ x: col.e, y: zBox, caption: 'Z = X xor Y', value: values.z,
      data: { 'data-output': 'Z' }, ops: ['Z'], kind: 'result' }));
    flow([[col.e, zNode + r], [col.e, zBox - half]], ['Z']);
    height = zBox + half + 20;
  }
  return svgDocument({ width: WIDTH, height, title, parts: [...flows, ...parts] });
}

// What each operation of the step highlights: its number (the parts of the
// picture carry data-ops lists), in order; Z last where it is drawn.
export function stepOperations(values) {
  const ops = STEP_OPERATIONS.map((op, i) => ({ key: String(i + 1), label: `${i + 1}: ${op.result}` }));
  if (values.z !== undefined && values.z !== null) ops.push({ key: 'Z', label: 'Z = X xor Y' });
  return ops;
}
