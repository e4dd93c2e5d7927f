// The text on its way to the terminal: handed over in short slices, in
// order, the program's UTF-8 decoded across its writes, the upper-half
// controls shown as notation, and the word when all of it is drawn.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { OutputPipe } from '../../js/output_pipe.js';

const SLICE = 8192;

// A terminal that keeps each slice it is handed (and notes its resets) and
// draws them, in order, when told: the slices handed while it draws too.
function piped() {
  const terminal = {
    slices: [],
    undrawn: [],
    write(text, drawn) {
      this.slices.push(text);
      this.undrawn.push(drawn);
    },
    reset() {
      this.slices.push('<reset>');
    },
    draw(count = Infinity) {
      for (let i = 0; i < count && this.undrawn.length > 0; i += 1) this.undrawn.shift()();
    },
  };
  let idles = 0;
  const pipe = new OutputPipe(terminal, () => { idles += 1; });
  return { pipe, terminal, idles: () => idles };
}

const slicings = [
  { what: 'nothing', text: '', slices: 0 },
  { what: 'one character', text: 'x', slices: 1 },
  { what: 'a slice exactly', text: 'y'.repeat(SLICE), slices: 1 },
  { what: 'one character past a slice', text: 'z'.repeat(SLICE + 1), slices: 2 },
  { what: 'a long session', text: 'J= 0A\r\n'.repeat(30000), slices: Math.ceil(210000 / SLICE) },
];

for (const c of slicings) {
  test(`${c.what} is handed over in ${c.slices} slices, in order`, () => {
    const { pipe, terminal } = piped();
    pipe.write(c.text);
    assert.equal(terminal.slices.length, Math.min(c.slices, 1), 'one slice at a time');
    terminal.draw();
    assert.equal(terminal.slices.length, c.slices);
    assert.ok(terminal.slices.every((s) => s.length > 0 && s.length <= SLICE));
    assert.equal(terminal.slices.join(''), c.text);
  });
}

const notations = [
  { what: 'a clear-screen CSI', text: '\u009b2J', shown: 'M-^[2J' },
  { what: 'NEL and ST', text: 'a\u0085b\u009c', shown: 'aM-^EbM-^\\' },
  { what: 'the first and the last', text: '\u0080\u009f', shown: 'M-^@M-^_' },
  { what: 'the echo of the line editor, as it is', text: '^[[B\x1b[?45h\b\x1b[X\x1b[?45l\r\n',
    shown: '^[[B\x1b[?45h\b\x1b[X\x1b[?45l\r\n' },
  { what: 'a letter past the controls', text: '\u00a0é', shown: '\u00a0é' },
];

for (const c of notations) {
  test(`${c.what} reaches the terminal as ${JSON.stringify(c.shown)}`, () => {
    const { pipe, terminal } = piped();
    pipe.write(c.text);
    terminal.draw();
    assert.equal(terminal.slices.join(''), c.shown);
  });
}

test('a C1 control at the end of a slice is shown whole, in the slices that follow', () => {
  const { pipe, terminal } = piped();
  pipe.write('a'.repeat(SLICE - 1) + '\u009b2J');
  terminal.draw();
  assert.equal(terminal.slices.join(''), 'a'.repeat(SLICE - 1) + 'M-^[2J');
  assert.ok(!terminal.slices.join('').includes('\u009b'));
});

const TEXT = 'V= é€😀\r\n';
const BYTES = new TextEncoder().encode(TEXT);

for (let cut = 1; cut < BYTES.length; cut += 1) {
  test(`UTF-8 cut after byte ${cut} of ${BYTES.length} is decoded across the writes`, () => {
    const { pipe, terminal } = piped();
    pipe.writeBytes(BYTES.slice(0, cut));
    pipe.writeBytes(BYTES.slice(cut));
    terminal.draw();
    assert.equal(terminal.slices.join(''), TEXT);
  });
}

test('idle is told once, when the last slice of all the writes is drawn', () => {
  const { pipe, terminal, idles } = piped();
  assert.equal(pipe.idle(), true);
  pipe.write('x'.repeat(SLICE * 2));
  pipe.write('tail');
  assert.equal(terminal.slices.length, 1);
  terminal.draw(2);
  assert.equal(terminal.slices.length, 3);
  assert.deepEqual([pipe.idle(), idles()], [false, 0]);
  terminal.draw();
  assert.deepEqual([pipe.idle(), idles()], [true, 1]);
  pipe.write('more');
  assert.equal(pipe.idle(), false);
  terminal.draw();
  assert.equal(idles(), 2);
});

test('a clear forgets the slices not yet drawn, and half a character', () => {
  const { pipe, terminal, idles } = piped();
  pipe.writeBytes(new Uint8Array([0x41, 0xc3]));  // "A" and the first byte of "é"
  pipe.clear();
  assert.equal(pipe.idle(), true);
  pipe.writeBytes(new TextEncoder().encode('b'));
  terminal.draw(1);  // the slice from before the clear
  assert.deepEqual([pipe.idle(), idles()], [false, 0]);
  terminal.draw();
  assert.deepEqual([pipe.idle(), idles()], [true, 1]);
  assert.deepEqual(terminal.slices, ['A', 'b']);
});

test('texts written while a slice is drawn go over together, in slices of their own', () => {
  const { pipe, terminal } = piped();
  pipe.write('first');
  for (let i = 0; i < 3000; i += 1) pipe.write('J= 0A\r\n');
  assert.deepEqual(terminal.slices, ['first']);
  terminal.draw();
  assert.deepEqual(terminal.slices.map((s) => s.length), [5, SLICE, SLICE, 3000 * 7 - 2 * SLICE]);
  assert.equal(terminal.slices.join(''), 'first' + 'J= 0A\r\n'.repeat(3000));
});

test('a clear drops what is not yet handed over: only the slice being drawn is drawn', () => {
  const { pipe, terminal, idles } = piped();
  pipe.write('o'.repeat(SLICE * 5));
  terminal.draw(1);
  pipe.clear();
  pipe.write('^C\r\n');
  terminal.draw();
  assert.deepEqual(terminal.slices, ['o'.repeat(SLICE), 'o'.repeat(SLICE), '^C\r\n']);
  assert.deepEqual([pipe.idle(), idles()], [true, 1]);
});

test('a reset clears the terminal after the slice being drawn, before the text written since', () => {
  const { pipe, terminal, idles } = piped();
  pipe.write('o'.repeat(SLICE * 3));
  pipe.reset();
  pipe.write('Press a key');
  assert.equal(pipe.idle(), false);
  terminal.draw();
  assert.deepEqual(terminal.slices, ['o'.repeat(SLICE), '', '<reset>', 'Press a key']);
  assert.deepEqual([pipe.idle(), idles()], [true, 1]);
});
