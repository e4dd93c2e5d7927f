// The picture as a slide: a 16:9 page holding the step shown as drawn, its
// lit parts marked but nothing faded, and beside it the line of the lit
// operation with its explanation and inner words, as SVG (its style
// inside, so that it stands alone) and as PNG (the slide at 1920×1080 on a
// white ground). The files are named by the program, the step and the
// operation lit.
import { saveFile } from './page_controls.js';
import { escapeText } from './svg_parts.js';

const SLIDE = { width: 960, height: 540, margin: 14, gap: 22 };
const PNG_SCALE = 2;

function shownSvg() {
  return document.querySelector('#picture .picture-drawing svg');
}

// Text cut into lines of at most `width` characters, at spaces where it can.
export function wrapped(text, width) {
  const lines = [];
  for (const paragraph of String(text).split('\n')) {
    let line = '';
    for (const word of paragraph.split(/(?<=\s)/)) {
      if (line && (line + word).trimEnd().length > width) {
        lines.push(line.trimEnd());
        line = '';
      }
      let rest = word;
      while (rest.length > width) {
        lines.push(rest.slice(0, width));
        rest = rest.slice(width);
      }
      line += rest;
    }
    lines.push(line.trimEnd());
  }
  return lines;
}

// The side of the slide: the operation's line in bold, the sentences, then
// the lines of words in monospace; the largest size at which they fit the
// height given. Each piece: { text, mono, bold }.
export function slideText(pieces, width, height) {
  for (const size of [18, 16, 14, 12, 11, 10, 9, 8]) {
    const rows = [];
    for (const piece of pieces) {
      const charWidth = size * (piece.mono ? 0.6 : 0.53);
      for (const line of wrapped(piece.text, Math.max(8, Math.floor(width / charWidth)))) rows.push({ ...piece, line });
      rows.push({ gap: true });
    }
    const lineHeight = size * 1.3;
    if (rows.length * lineHeight <= height || size === 8) {
      return rows.map((row, i) => ({ ...row, y: (i + 1) * lineHeight, size }));
    }
  }
  return [];
}

// The words beside the picture, as the page shows them now.
function explanationPieces() {
  const pieces = [];
  const line = document.getElementById('picture-operation')?.textContent.trim();
  if (line) pieces.push({ text: line, bold: true });
  const box = document.getElementById('picture-explain');
  if (line && box) {
    for (const p of box.querySelectorAll('p')) if (p.textContent.trim()) pieces.push({ text: p.textContent.trim() });
    for (const pre of box.querySelectorAll('pre')) if (pre.textContent.trim()) pieces.push({ text: pre.textContent, mono: true });
  }
  return pieces;
}

export function slideSvg(svg) {
  const box = svg.viewBox.baseVal;
  const copy = svg.cloneNode(true);
  copy.classList.remove('focused');  // the lit parts stay marked, the rest unfaded
  copy.removeAttribute('role');
  const height = SLIDE.height - 2 * SLIDE.margin;
  const width = Math.min(SLIDE.width * 0.62, (height * box.width) / box.height);
  copy.setAttribute('x', String(SLIDE.margin));
  copy.setAttribute('y', String(SLIDE.margin));
  copy.setAttribute('width', String(width));
  copy.setAttribute('height', String(height));
  const left = SLIDE.margin + width + SLIDE.gap;
  const textWidth = SLIDE.width - left - SLIDE.margin;
  const rows = slideText(explanationPieces(), textWidth, height);
  const text = rows.filter((row) => !row.gap).map((row) => `<text x="${left}" y="${SLIDE.margin + row.y}" `
    + `font-size="${row.size}"${row.bold ? ' font-weight="600"' : ''}${row.mono ? ' class="slide-mono"' : ''}`
    + ` xml:space="preserve">${escapeText(row.line)}</text>`).join('');
  const title = svg.querySelector('title')?.textContent || 'The picture';
  const inner = new XMLSerializer().serializeToString(copy);
  return '<?xml version="1.0" encoding="UTF-8"?>\n'
    + `<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 ${SLIDE.width} ${SLIDE.height}" `
    + `width="${SLIDE.width}" height="${SLIDE.height}" role="img" aria-label="${escapeText(title)}">`
    + `<title>${escapeText(title)}</title>`
    + '<style>.slide-side { font-family: system-ui, sans-serif; fill: #111; } .slide-mono { font-family: '
    + 'ui-monospace, "DejaVu Sans Mono", Menlo, Consolas, monospace; }</style>'
    + `<rect x="0" y="0" width="${SLIDE.width}" height="${SLIDE.height}" fill="#fff"/>`
    + inner + `<g class="slide-side">${text}</g></svg>`;
}

function fileStem(name) {
  const p = window.maaConsole.picture;
  const op = p.operation === null || p.operation === undefined ? '' : `-op-${p.operation}`;
  return `${name}-picture-${p.index + 1}${op}`;
}

async function pngBlob(slide) {
  const url = URL.createObjectURL(new Blob([slide], { type: 'image/svg+xml' }));
  try {
    const image = new Image();
    image.src = url;
    await image.decode();
    const canvas = document.createElement('canvas');
    canvas.width = SLIDE.width * PNG_SCALE;
    canvas.height = SLIDE.height * PNG_SCALE;
    const context = canvas.getContext('2d');
    context.fillStyle = '#fff';
    context.fillRect(0, 0, canvas.width, canvas.height);
    context.drawImage(image, 0, 0, canvas.width, canvas.height);
    return await new Promise((resolve) => canvas.toBlob(resolve, 'image/png'));
  } finally {
    URL.revokeObjectURL(url);
  }
}

export function setUpPictureExport(name) {
  const svgButton = document.getElementById('download-svg');
  const pngButton = document.getElementById('download-png');
  const update = () => {
    const none = !shownSvg();
    svgButton.disabled = none;
    pngButton.disabled = none;
  };
  new MutationObserver(update).observe(document.getElementById('picture'), { childList: true, subtree: true });
  update();
  svgButton.addEventListener('click', () => {
    const svg = shownSvg();
    if (svg) saveFile(`${fileStem(name)}.svg`, new Blob([slideSvg(svg)], { type: 'image/svg+xml' }));
  });
  pngButton.addEventListener('click', async () => {
    const svg = shownSvg();
    if (svg) saveFile(`${fileStem(name)}.png`, await pngBlob(slideSvg(svg)));
  });
}
