// The picture as a file for slides: the step shown, with what is lit, as SVG
// (the drawing itself, its style inside) and as PNG (drawn at twice its
// size on a white ground). The files are named by the program, the step and
// the operation lit.
import { saveFile } from './page_controls.js';

const PNG_SCALE = 2;

function shownSvg() {
  return document.querySelector('#picture .picture-drawing svg');
}

function svgText(svg) {
  const copy = svg.cloneNode(true);
  copy.setAttribute('xmlns', 'http://www.w3.org/2000/svg');
  const box = svg.viewBox.baseVal;
  copy.setAttribute('width', String(box.width));
  copy.setAttribute('height', String(box.height));
  return '<?xml version="1.0" encoding="UTF-8"?>\n' + new XMLSerializer().serializeToString(copy);
}

function fileStem(name) {
  const p = window.maaConsole.picture;
  const op = p.operation === null || p.operation === undefined ? '' : `-op-${p.operation}`;
  return `${name}-picture-${p.index + 1}${op}`;
}

async function pngBlob(svg) {
  const box = svg.viewBox.baseVal;
  const url = URL.createObjectURL(new Blob([svgText(svg)], { type: 'image/svg+xml' }));
  try {
    const image = new Image();
    image.src = url;
    await image.decode();
    const canvas = document.createElement('canvas');
    canvas.width = Math.round(box.width * PNG_SCALE);
    canvas.height = Math.round(box.height * PNG_SCALE);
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
    if (svg) saveFile(`${fileStem(name)}.svg`, new Blob([svgText(svg)], { type: 'image/svg+xml' }));
  });
  pngButton.addEventListener('click', async () => {
    const svg = shownSvg();
    if (svg) saveFile(`${fileStem(name)}.png`, await pngBlob(svg));
  });
}
