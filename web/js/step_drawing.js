// The picture of one main-loop step: its inputs X, Y, V, W, M and the
// constants A to D as boxes, its twelve operations as nodes, the data flow
// as arrows, and each result in a box. F's lane is on the left, G's on the
// right, E and the constants in the middle; X' and Y' run down the outer
// edges to the products at the bottom.
import { BOX_HEIGHT, BOX_WIDTH, NODE_RX, NODE_RY, arrow, label, opNode, svgDocument, wordBox } from './svg_parts.js';
import { STEP_INPUTS as INPUTS, STEP_RESULTS, innerText, resultOf } from './step_values.js';

const STEP_INPUTS = INPUTS.map((v) => v.name);

// The operations in order, as the step's description names them.
export const STEP_OPERATIONS = STEP_RESULTS.map((v) => ({ name: v.op, result: v.result }));
export { STEP_INPUTS };

const TOP = 62;  // below the title
const PITCH = 54;
const row = (n) => TOP + n * PITCH;

// The sizes a step is drawn at. The standard one is the guide's picture;
// the others keep its rows and move its five columns apart (presentation:
// values large enough for a hall at a whole step a screen) or together (a
// phone held upright: the width of its screen, short captions, nodes large
// enough to touch), each with the style of its sizes.
const STANDARD = {
  width: 592, col: { x: 56, f: 176, e: 296, g: 416, y: 536 },
  box: { width: BOX_WIDTH, height: BOX_HEIGHT }, node: { rx: NODE_RX, ry: NODE_RY }, fold: { x: 14, pitch: 14 },
};
export const STEP_LAYOUTS = {
  present: {
    name: 'present', width: 1064, col: { x: 100, f: 316, e: 532, g: 748, y: 964 },
    box: { width: 184, height: 34, valueDy: 11, captionGap: 5 }, node: { rx: 46, ry: 15, nameDy: 7 },
    fold: { x: 14, pitch: 21 }, constantShift: 30,
    style: `
  .picture-svg.present .value { font-size: 32px; }
  .picture-svg.present .value.bits { font-size: 14px; }
  .picture-svg.present .value.cells { font-size: 22px; }
  .picture-svg.present .caption { font-size: 20px; stroke-width: 5px; }
  .picture-svg.present .op-name { font-size: 20px; }
  .picture-svg.present .op-number { font-size: 20px; font-weight: 600; fill: #6b4f2a; }
  .picture-svg.present .title { font-size: 24px; }
  .picture-svg.present .fold-line { font-size: 18px; }
  .picture-svg.present .flip-count { font-size: 16px; }
  .picture-svg.present.focused .part { opacity: 1; }
  .picture-svg.present.focused .flow { opacity: 0.4; }
  .picture-svg.present.focused .flow.lit { opacity: 1; }
  .picture-svg.present .part.lit rect { fill: #fff0b8; stroke: #c33; stroke-width: 4; }
  .picture-svg.present .part.lit ellipse { fill: #ffd9a8; stroke: #c33; stroke-width: 4; }
  .picture-svg.present .flow.lit { stroke-width: 3.5; }
`,
  },
  phone: {
    name: 'phone', width: 360, col: { x: 36, f: 108, e: 180, g: 252, y: 324 }, shortCaptions: true,
    box: { width: 66, height: 28, valueDy: 5 }, node: { rx: 22, ry: 22 }, fold: { x: 4, pitch: 13 },
    style: `
  .picture-svg.phone .value { font-size: 12.5px; }
  .picture-svg.phone .value.bits { font-size: 5px; }
  .picture-svg.phone .value.cells { font-size: 8px; }
  .picture-svg.phone .caption, .picture-svg.phone .op-name, .picture-svg.phone .op-number { font-size: 11px; }
  .picture-svg.phone .fold-line { font-size: 10px; }
  .picture-svg.phone .title { font-size: 12px; }
  .picture-svg.phone .flip-count { font-size: 8px; }
`,
  },
};

// values: { inputs: {X, Y, ...}, results: {V_CYC, E, ...}, inner: {X_MUL1:
// {u, l, ...}, ...}, z (optional) }, by the names of the step's description,
// each word in eight hexadecimal digits; title: the line above the picture;
// layout: one of STEP_LAYOUTS, or none for the standard one.
export function drawStep(values, title = 'One step of the main loop', layout = null) {
  const { col, box: boxSize, node: nodeSize, fold, constantShift = 0 } = layout || STANDARD;
  const boxHalf = boxSize.width / 2;
  const half = boxSize.height / 2;
  const rx = nodeSize.rx;
  const r = nodeSize.ry;
  const input = (name) => values.inputs[name];
  const result = (n) => resultOf(values, n);
  const inner = (n) => innerText(values.inner && values.inner[STEP_RESULTS[n - 1].name]);
  const hasZ = values.z !== undefined && values.z !== null;
  // The arrows go first, so that boxes, nodes and captions lie over them.
  const flows = [];
  const parts = [label({ x: 12, y: 24, text: title, kind: 'title', anchor: 'start' })];
  // The operation nodes go last, in the order of the operations (1 to 12,
  // then Z), which is the order Tab reaches them in.
  const nodes = [];
  const box = (x, y, caption, value, data, ops, kind, captionSide, name = caption) =>
    parts.push(wordBox({ x, y, caption, value, data, ops, kind, captionSide, name, ...boxSize }));
  const inBox = (x, y, name, ops) => box(x, y, name, input(name), { 'data-input': name }, ops, 'input');
  const constBox = (x, y, name, ops, side) =>
    box(x, y, name, input(name), { 'data-input': name }, ops, 'input constant', side);
  // A short caption names the result's word alone; the box keeps its full name.
  const outBox = (x, y, n, ops = []) => {
    const name = `${n}: ${STEP_OPERATIONS[n - 1].result}`;
    box(x, y, layout && layout.shortCaptions ? `${n}: ${STEP_RESULTS[n - 1].printed}` : name,
      result(n), { 'data-step': n, 'data-inner': inner(n) },
      [n, ...ops, ...(hasZ && n >= 11 ? ['Z'] : [])], 'result', undefined, name);
  };
  const node = (x, y, n) => { nodes[n - 1] = opNode({ x, y, name: STEP_OPERATIONS[n - 1].name, number: n,
    side: x === col.f ? 'left' : 'right', ...nodeSize }); };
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

  // 5 to 12: F's lane and G's lane. G's runs lower, so that Y's way to F
  // and X's way to G each cross one line only, and the constants fit
  // between the lanes, A and C for F, B and D for G. X's way to G passes
  // between F's first result and its caption.
  const add5 = row(7) + 8;
  const add6 = add5 + 50;
  const fy = (k) => add5 + k * PITCH + (k > 0 ? 14 : 0);
  const gy = (k) => add6 + k * PITCH;
  node(col.f, fy(0), 5);
  node(col.g, gy(0), 6);
  const eBottom = row(6) + half;
  flow([[col.e, eBottom], [col.e, add5 - 26], [col.f, add5 - 26], [col.f, add5 - r]], [5]);
  flow([[col.e, add5 - 26], [col.e, add6 - 26], [col.g, add6 - 26], [col.g, add6 - r]], [6]);
  flow([[col.y, row(2) + half], [col.y, add5], [col.f + rx, add5]], [5]);
  flow([[col.x, row(2) + half], [col.x, add6], [col.g - rx, add6]], [6]);
  const lane = (x, y, first, constants) => {
    // result box of `first`, node first + 2 with its constant, and so on
    const [c1, c2] = constants;
    outBox(x, y(1), first, [first + 2]);
    flow([[x, y(0) + r], [x, y(1) - half]], [first]);
    node(x, y(2), first + 2);
    flow([[x, y(1) + half], [x, y(2) - r]], [first + 2]);
    outBox(x, y(3), first + 2, [first + 4]);
    flow([[x, y(2) + r], [x, y(3) - half]], [first + 2]);
    node(x, y(4), first + 4);
    flow([[x, y(3) + half], [x, y(4) - r]], [first + 4]);
    outBox(x, y(5), first + 4, [first + 6]);
    flow([[x, y(4) + r], [x, y(5) - half]], [first + 4]);
    const toward = x < col.e ? 1 : -1;  // the constants come from the middle
    const side = toward > 0 ? 'right' : 'left';
    // (Set apart toward their lanes where the boxes are too tall to stack.)
    const at = col.e - toward * constantShift;
    constBox(at, y(2), c1, [first + 2], side);
    flow([[at - toward * boxHalf, y(2)], [x + toward * rx, y(2)]], [first + 2]);
    constBox(at, y(4), c2, [first + 4], side);
    flow([[at - toward * boxHalf, y(4)], [x + toward * rx, y(4)]], [first + 4]);
    node(x, y(6), first + 6);
    flow([[x, y(5) + half], [x, y(6) - r]], [first + 6]);
    outBox(x, y(7), first + 6);
    flow([[x, y(6) + r], [x, y(7) - half]], [first + 6]);
  };
  lane(col.f, fy, 5, ['A', 'C']);
  lane(col.g, gy, 6, ['B', 'D']);
  // How each product folds u:l, between the two lanes under D, seen only
  // while its operation is lit (one at a time, in the same place).
  for (const n of [11, 12]) {
    const words = values.inner && values.inner[STEP_RESULTS[n - 1].name];
    if (!words) continue;
    // Each inner word by its name, as the explanation beside names them.
    const lines = (n === 11 ? ['u', 'l', 's', 'car'] : ['u', 'l', 'd', 's', 'car'])
      .map((name) => `${name.padEnd(4, ' ')}${words[name]}`);
    parts.push(`<g class="part fold" data-ops="${n}" aria-hidden="true">${lines.map((text, i) =>
      label({ x: col.f + boxHalf + fold.x, y: gy(4) + half + 16 + i * fold.pitch, text, kind: 'fold-line',
        anchor: 'start' }))
      .join('')}</g>`);
  }
  // X' and Y' come down the outer edges to the products.
  flow([[col.x, add6], [col.x, fy(6)], [col.f - rx, fy(6)]], [11]);
  flow([[col.y, add5], [col.y, gy(6)], [col.g + rx, gy(6)]], [12]);
  const out = gy(7);

  let height = out + half + 20;
  if (hasZ) {
    // Z = X xor Y, where the program formed it (after test 3 and the coda).
    const zNode = out + PITCH;
    const zBox = zNode + PITCH;
    nodes.push(opNode({ x: col.e, y: zNode, name: 'xor', number: 'Z', ops: ['Z'], ...nodeSize }));
    flow([[col.f, fy(7) + half], [col.f, zNode], [col.e - rx, zNode]], ['Z']);
    flow([[col.g, out + half], [col.g, zNode], [col.e + rx, zNode]], ['Z']);
    parts.push(wordBox({ x: col.e, y: zBox, caption: 'Z = X xor Y', value: values.z,
      data: { 'data-output': 'Z' }, ops: ['Z'], kind: 'result', ...boxSize }));
    flow([[col.e, zNode + r], [col.e, zBox - half]], ['Z']);
    height = zBox + half + 20;
  }
  const description = `Inputs ${STEP_INPUTS.map((name) => `${name} ${input(name)}`).join(', ')}. `
    + STEP_RESULTS.map((v) => `${v.number}: ${v.result} gives ${result(v.number)}`).join('; ')
    + (hasZ ? `; Z = X xor Y gives ${values.z}.` : '.');
  return svgDocument({ width: (layout || STANDARD).width, height, title, description, layout,
    parts: [...flows, ...parts, ...nodes] });
}

// What each operation of the step highlights: its number (the parts of the
// picture carry data-ops lists), in order; Z last where it is drawn.
export function stepOperations(values) {
  const ops = STEP_OPERATIONS.map((op, i) => ({ key: String(i + 1), label: op.result }));
  if (values.z !== undefined && values.z !== null) ops.push({ key: 'Z', label: 'Z = X xor Y' });
  return ops;
}
