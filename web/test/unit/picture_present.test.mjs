// The QR code of presentation mode and the slide's text: the code's size
// and its three finder patterns for links short and long, none for a link
// past what a code holds; the slide's lines within their width, the largest
// size that fits, every word kept.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import qrcode from 'qrcode-generator';
import { qrSvg } from '../../js/picture_present.js';
import { slideText, wrapped } from '../../js/picture_export.js';

function darkModules(svg) {
  return new Set([...svg.matchAll(/M(\d+) (\d+)h1/g)].map((m) => `${m[1] - 4},${m[2] - 4}`));
}

const links = [
  ['http://127.0.0.1:8000/vantrel.html#example=table4&step=1&op=5&present=1', 'a short link'],
  [`http://127.0.0.1:8000/vantrel.html#session=${'1%0A'.repeat(600)}&step=3&present=1`, 'a typed session'],
];
for (const [link, what] of links) {
  test(`the QR code of ${what}`, () => {
    const code = qrSvg(qrcode, link);
    const n = code.modules;
    assert.ok(n >= 21 && (n - 17) % 4 === 0, `${n} modules`);
    assert.match(code.svg, new RegExp(`viewBox="0 0 ${n + 8} ${n + 8}"`));
    const dark = darkModules(code.svg);
    for (const [r0, c0] of [[0, 0], [0, n - 7], [n - 7, 0]]) {
      for (let r = 0; r < 7; r += 1) {
        for (let c = 0; c < 7; c += 1) {
          const ring = r === 0 || r === 6 || c === 0 || c === 6;
          const core = r >= 2 && r <= 4 && c >= 2 && c <= 4;
          assert.equal(dark.has(`${c0 + c},${r0 + r}`), ring || core, `finder at ${r0},${c0}: ${r},${c}`);
        }
      }
    }
  });
}

test('no QR code for a link longer than a code holds', () => {
  assert.equal(qrSvg(qrcode, `http://h/#session=${'x'.repeat(3000)}`), null);
});

test('the slide\'s lines: within the width, every word kept, at the largest size that fits', () => {
  const text = 'mul1 multiplies modulo 2³²−1. The whole 64-bit product u:l is folded with 2³² ≡ 1: s = u + l.';
  for (const width of [10, 24, 60]) {
    const lines = wrapped(text, width);
    assert.ok(lines.every((line) => line.length <= width), `${width}: ${lines}`);
    assert.equal(lines.join(' ').replace(/\s+/g, ' '), text);
  }
  assert.deepEqual(wrapped('a\nb', 5), ['a', 'b']);
  const roomy = slideText([{ text, bold: true }], 300, 500);
  const tight = slideText([{ text }, { text: '00000007 · 00000007 = u:l', mono: true }], 300, 120);
  assert.equal(roomy[0].size, 18);
  assert.ok(tight[0].size < 18);
  assert.ok(tight.at(-1).y <= 120, 'fits the height');
});
