// The SVG parts: escaping of every text and attribute, the value shown,
// and the attributes that scripts and the highlighting read.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import {
  BOX_HEIGHT, BOX_WIDTH, arrow, eightDigits, escapeText, label, opNode, svgDocument, wordBox,
} from '../../js/svg_parts.js';

const escapes = [
  ['plain', 'plain'],
  ['a < b > c', 'a &lt; b &gt; c'],
  ['"quoted" & more', '&quot;quoted&quot; &amp; more'],
  ['&lt;', '&amp;lt;'],  // markup that is text already is escaped again
  ['J1², K1⁵', 'J1², K1⁵'],
  [42, '42'],
];
for (const [text, escaped] of escapes) {
  test(`escapeText(${JSON.stringify(text)})`, () => assert.equal(escapeText(text), escaped));
}

const digits = [['abcdef01', 'ABCDEF01'], ['0000000A', '0000000A'], ['12', '12'], [5, '5'],
  [undefined, 'undefined'], [null, 'null']];
for (const [value, shown] of digits) {
  test(`eightDigits(${JSON.stringify(value)}) shows what came`, () => assert.equal(eightDigits(value), shown));
}

test('a word box shows its value in upper case under its data attribute', () => {
  const svg = wordBox({ x: 200, y: 100, caption: 'X', value: 'deadbeef', data: { 'data-input': 'X' } });
  assert.match(svg, /<text class="value" data-input="X" x="200" y="107">DEADBEEF<\/text>/);
  assert.match(svg, new RegExp(`<rect x="${200 - BOX_WIDTH / 2}" y="${100 - BOX_HEIGHT / 2}" `
    + `width="${BOX_WIDTH}" height="${BOX_HEIGHT}" rx="4"/>`));
  assert.match(svg, /<text class="caption" x="200" y="77">X<\/text>/);
});

test('a word box escapes its caption, value and attributes', () => {
  const svg = wordBox({ x: 0, y: 0, caption: 'F & <G>', value: '<b>', data: { 'data-step': 'a"b' },
    kind: 'result' });
  assert.ok(svg.includes('>F &amp; &lt;G&gt;</text>'));
  assert.ok(svg.includes('data-step="a&quot;b"'));
  assert.ok(svg.includes('>&lt;B&gt;</text>'));
  assert.ok(!svg.includes('<b>') && !svg.includes('<G>'));
  assert.ok(svg.startsWith('<g class="part result" role="img" aria-label="F &amp; &lt;G&gt;: &lt;B&gt;">'));
});

// The name a word box is spoken by: its caption, or the name given, and the
// value as it is shown.
const spoken = [
  [{ caption: 'E', value: 'abc' }, 'E: ABC'],
  [{ caption: '', value: '1', name: 'J1_2 by mul1' }, 'J1_2 by mul1: 1'],
  [{ caption: '2: E = V xor W', value: '0000000f' }, '2: E = V xor W: 0000000F'],
];
for (const [box, name] of spoken) {
  test(`a word box is named "${name}"`, () => {
    assert.ok(wordBox({ x: 0, y: 0, ...box }).includes(` role="img" aria-label="${name}">`));
  });
}

test('a value longer than eight digits is shown in small cells', () => {
  assert.ok(wordBox({ x: 0, y: 0, caption: 'M', value: '0123456789' }).includes('<text class="value cells"'));
  assert.ok(wordBox({ x: 0, y: 0, caption: 'M', value: '01234567' }).includes('<text class="value" '));
});

test('a word box lists its operations, and leaves out an empty list', () => {
  assert.ok(wordBox({ x: 0, y: 0, caption: 'E', value: '1', ops: [2, 5, 6] }).includes(' data-ops="2 5 6"'));
  assert.ok(!wordBox({ x: 0, y: 0, caption: 'E', value: '1' }).includes('data-ops'));
});

const sides = [
  ['above', 'x="50" y="1"'],
  ['left', `x="${50 - BOX_WIDTH / 2 - 5}" y="29" text-anchor="end"`],
  ['right', `x="${50 + BOX_WIDTH / 2 + 5}" y="29" text-anchor="start"`],
];
for (const [side, place] of sides) {
  test(`a caption ${side}`, () => {
    const svg = wordBox({ x: 50, y: 24, caption: 'A', value: '1', captionSide: side });
    assert.ok(svg.includes(`<text class="caption" ${place}>A</text>`), svg);
  });
}

test('an operation node carries its number for the highlighting', () => {
  const right = opNode({ x: 100, y: 50, name: 'mul2a', number: 12 });
  assert.ok(right.includes('data-ops="12" data-op="12"'));
  assert.ok(right.includes('>mul2a</text>'));
  assert.ok(right.includes('text-anchor="start">12</text>'));
  const left = opNode({ x: 100, y: 50, name: 'a<b', number: 3, ops: [3, 4], side: 'left' });
  assert.ok(left.includes('data-ops="3 4" data-op="3"'));
  assert.ok(left.includes('>a&lt;b</text>'));
  assert.ok(left.includes('text-anchor="end">3</text>'));
});

test('an arrow runs through its points to its head', () => {
  assert.equal(arrow([[0, 0], [10, 5], [20, 5]], [1]),
    '<path class="part flow" data-ops="1" d="M0 0 L10 5 L20 5" marker-end="url(#head)"/>');
});

test('a label escapes its text', () => {
  assert.equal(label({ x: 1, y: 2, text: 'Test 3 & <4>', kind: 'title', anchor: 'start' }),
    '<text class="title" x="1" y="2" text-anchor="start">Test 3 &amp; &lt;4&gt;</text>');
});

test('a document holds its parts in order, its title escaped', () => {
  const svg = svgDocument({ width: 300, height: 200, title: 'A "step" & more', parts: ['<g id="a"/>', '<g id="b"/>'] });
  assert.ok(svg.startsWith('<svg xmlns="http://www.w3.org/2000/svg" class="picture-svg" viewBox="0 0 300 200"'
    + ' width="300" height="200" role="group" aria-label="A &quot;step&quot; &amp; more">'
    + '<title>A &quot;step&quot; &amp; more</title><style>'));
  assert.ok(svg.endsWith('<g id="a"/><g id="b"/></svg>'));
  assert.ok(svg.includes('<rect class="background" x="0" y="0" width="300" height="200"/>'));
  assert.ok(svg.includes('<marker id="head"'));
  assert.ok(!svg.includes('<desc>'), 'no description, no desc');
});

test('a document\'s description is its escaped desc', () => {
  const svg = svgDocument({ width: 1, height: 1, title: 'T', parts: [], description: 'X <1> & "2"' });
  assert.ok(svg.includes('<title>T</title><desc>X &lt;1&gt; &amp; &quot;2&quot;</desc><style>'));
});
