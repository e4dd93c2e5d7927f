// The parts every picture is drawn from, as SVG markup: word boxes that show
// a value in eight hexadecimal digits, operation nodes, arrows and labels.
// Pure functions on strings: the page draws with them, and they run under
// node for their unit tests.

export const BOX_WIDTH = 100;
export const BOX_HEIGHT = 28;
// Operation nodes are ellipses, wide enough for "mul2a".
export const NODE_RX = 24;
export const NODE_RY = 16;

export function escapeText(text) {
  return String(text).replace(/&/g, '&amp;').replace(/</g, '&lt;').replace(/>/g, '&gt;')
    .replace(/"/g, '&quot;');
}

// A value as the programs compute it, in eight upper-case digits. The
// programs send eight digits already; anything else is shown as it came,
// so a fault shows rather than hides.
export function eightDigits(value) {
  return typeof value === 'string' ? value.toUpperCase() : String(value);
}

function attributes(attrs) {
  return Object.entries(attrs)
    .filter(([, value]) => value !== undefined && value !== null && value !== '')
    .map(([name, value]) => ` ${name}="${escapeText(value)}"`).join('');
}

// The operations a part belongs to, for highlighting: "3 5 6".
function opsList(ops) {
  return ops && ops.length ? ops.join(' ') : undefined;
}

// A word: its caption above (or at its left or right side), its value
// inside. `data` names the value for scripts (data-step="5",
// data-input="X", data-prelude="H4", ...), set on the text element whose
// content is the value.
// The box is named for assistive technology by its caption (or `name`) and
// its value.
// A layout of another size (presentation, phone) gives the box's height,
// how far below its middle the value's baseline is and the caption's gap.
export function wordBox({ x, y, caption, value, data = {}, ops = [], kind = 'word', width = BOX_WIDTH,
  captionSide = 'above', name = caption, height = BOX_HEIGHT, valueDy = 7, captionGap = 9 }) {
  const left = x - width / 2;
  const top = y - height / 2;
  const captionAt = {
    above: `x="${x}" y="${top - captionGap}"`,
    left: `x="${left - 5}" y="${y + 5}" text-anchor="end"`,
    right: `x="${left + width + 5}" y="${y + 5}" text-anchor="start"`,
  }[captionSide];
  const spoken = `${name}: ${eightDigits(value)}`;
  return `<g class="part ${kind}"${attributes({ 'data-ops': opsList(ops), role: 'img', 'aria-label': spoken })}>`
    + `<text class="caption" ${captionAt}>${escapeText(caption)}</text>`
    + `<rect x="${left}" y="${top}" width="${width}" height="${height}" rx="4"/>`
    + `<text class="value${String(value).length > 8 ? ' cells' : ''}"${attributes(data)} x="${x}" y="${y + valueDy}">`
    + `${escapeText(eightDigits(value))}</text>`
    + '</g>';
}

// An operation: its name in an ellipse, its number beside it, at its upper
// right or (side 'left') its upper left.
export function opNode({ x, y, name, number, ops = [number], side = 'right', rx = NODE_RX, ry = NODE_RY,
  nameDy = 4 }) {
  const numberX = side === 'left' ? x - rx - 1 : x + rx + 1;
  const anchor = side === 'left' ? 'end' : 'start';
  return `<g class="part op"${attributes({ 'data-ops': opsList(ops), 'data-op': number })}>`
    + `<ellipse cx="${x}" cy="${y}" rx="${rx}" ry="${ry}"/>`
    + `<text class="op-name" x="${x}" y="${y + nameDy}">${escapeText(name)}</text>`
    + `<text class="op-number" x="${numberX}" y="${y - ry + 3}" text-anchor="${anchor}">`
    + `${escapeText(number)}</text>`
    + '</g>';
}

// An arrow along the points given ([[x, y], ...]), its head at the last.
export function arrow(points, ops = []) {
  const d = points.map(([x, y], i) => `${i ? 'L' : 'M'}${x} ${y}`).join(' ');
  return `<path class="part flow"${attributes({ 'data-ops': opsList(ops) })} d="${d}" marker-end="url(#head)"/>`;
}

export function label({ x, y, text, kind = 'note', anchor = 'middle' }) {
  return `<text class="${kind}" x="${x}" y="${y}" text-anchor="${anchor}">${escapeText(text)}</text>`;
}

// The style of every picture, inside the SVG so that the file stands alone.
const STYLE = `
  .picture-svg { font-family: system-ui, sans-serif; }
  .picture-svg rect { fill: #fff; stroke: #456; stroke-width: 1.2; }
  .picture-svg .input rect { fill: #eef4ff; }
  .picture-svg .result rect { fill: #f4fff0; }
  .picture-svg .constant rect { fill: #fff8e8; }
  .picture-svg .value { font: 19px ui-monospace, "DejaVu Sans Mono", Menlo, Consolas, monospace;
    text-anchor: middle; fill: #111; }
  .picture-svg .caption { font-size: 14px; text-anchor: middle; fill: #334;
    paint-order: stroke; stroke: #fcfcfa; stroke-width: 4px; stroke-linejoin: round; }
  .picture-svg ellipse { fill: #fdf3d8; stroke: #a86; stroke-width: 1.2; }
  .picture-svg .op-name { font-size: 12px; font-weight: 600; text-anchor: middle; fill: #432; }
  .picture-svg .op-number { font-size: 13px; fill: #865; }
  .picture-svg .flow { fill: none; stroke: #789; stroke-width: 1.3; }
  .picture-svg .title { font-size: 17px; font-weight: 600; fill: #223; }
  .picture-svg .note { font-size: 14px; fill: #445; }
  .picture-svg #head path { fill: #789; }
  .picture-svg.focused .part { opacity: 0.28; }
  .picture-svg.focused .part.lit { opacity: 1; }
  .picture-svg .part.lit rect, .picture-svg .part.lit ellipse { stroke: #c33; stroke-width: 2.4; }
  .picture-svg .flow.lit { stroke: #c33; stroke-width: 2.2; }
  .picture-svg .background { fill: #fcfcfa; stroke: none; }
  .picture-svg .value.bits { font-size: 9px; }
  .picture-svg .value.cells { font-size: 12px; }
  .picture-svg .bit.moved { fill: #1a5fd0; font-weight: 700; }
  .picture-svg .bit.forced { fill: #b8590c; font-weight: 700; }
  .picture-svg .bit.changed { fill: #c0205a; font-weight: 700; }
  .picture-svg .bit.flipped { fill: #fff; font-weight: 700; paint-order: stroke; stroke: #7a2cc0; stroke-width: 3px; }
  .picture-svg .flip-count { font-size: 10px; font-weight: 700; fill: #7a2cc0; }
  .picture-svg .fold { visibility: hidden; }
  .picture-svg .fold.lit { visibility: visible; }
  .picture-svg .fold-line { font: 12px ui-monospace, "DejaVu Sans Mono", Menlo, Consolas, monospace; fill: #223;
    white-space: pre; }
`;

// The whole picture: its parts inside an SVG of the given size, which
// scales to the width it is given; `description` is its text alternative;
// a layout of another size adds its class and the style of its sizes.
export function svgDocument({ width, height, title, parts, description = '', layout = null }) {
  const kind = layout ? ` ${layout.name}` : '';
  return `<svg xmlns="http://www.w3.org/2000/svg" class="picture-svg${kind}" viewBox="0 0 ${width} ${height}"`
    + ` width="${width}" height="${height}" role="group" aria-label="${escapeText(title)}">`
    + `<title>${escapeText(title)}</title>`
    + (description ? `<desc>${escapeText(description)}</desc>` : '')
    + `<style>${STYLE}${layout ? layout.style : ''}</style>`
    + '<defs><marker id="head" viewBox="0 0 10 10" refX="9" refY="5" markerWidth="7" markerHeight="7"'
    + ' orient="auto-start-reverse"><path d="M0 0 L10 5 L0 10 z"/></marker></defs>'
    + `<rect class="background" x="0" y="0" width="${width}" height="${height}"/>`
    + parts.join('')
    + '</svg>';
}
