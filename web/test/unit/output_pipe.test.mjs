// The text on its way to the terminal: handed over in short slices, in
// order, the program's UTF-8 decoded across its writes, the upper-half
// controls shown as notation, and the word when all of it is drawn.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { OutputPipe } from '../../js/output_pipe.js';
import { shownText, sliceParts } from './mark_commands.mjs';

const SLICE = 8192;

// A terminal that keeps each slice it is handed (and notes its resets) and
// draws them, in order, when told: the slices handed while it draws too.
function piped() {
  const terminal = {
    slices: [],
    undrawn: [],
    drawnText: '',
    handlers: {},
    parser: {
      registerOscHandler(ident, handler) {
        terminal.handlers[ident] = handler;
      },
    },
    // Draws the text, each operating system command given to its handler
    // where it stands.
    write(text, drawn) {
      this.slices.push(text);
      this.undrawn.push(() => {
        for (const part of sliceParts(text)) {
          if (part.mark) this.handlers[7770](part.mark);
          else this.drawnText += part.text;
        }
        drawn();
      });
    },
    reset() {
      this.slices.push('<reset>');
    },
    draw(count = Infinity) {
      for (let i = 0; i < count && this.undrawn.length > 0; i += 1) this.undrawn.shift()();
    },
    // xterm.js's marker of the cursor's row (here the lines drawn so far,
    // less those dropped), which follows its row as the top rows drop.
    markers: [],
    droppedRows: 0,
    registerMarker(offset) {
      const marker = { line: (this.drawnText.match(/\n/g) || []).length - this.droppedRows + offset, isDisposed: false,
        dispose() { this.isDisposed = true; } };
      this.markers.push(marker);
      return marker;
    },
    dropRows(count) {
      this.droppedRows += count;
      for (const marker of this.markers.filter((m) => !m.isDisposed)) {
        marker.line -= count;
        if (marker.line < 0) marker.dispose();
      }
    },
    liveMarkers() {
      return this.markers.filter((m) => !m.isDisposed).length;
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

test('a mark learns the row that the text before it reached, as it is drawn', () => {
  const { pipe, terminal } = piped();
  pipe.write('one\ntwo\n');
  const first = pipe.mark();
  pipe.write('X= 31  Y= 36\n');
  const second = pipe.mark();
  assert.equal(first.row(), -1, 'the text before it is not drawn yet');
  terminal.draw();
  assert.equal(first.row(), 2);
  assert.equal(second.row(), 3);
  assert.equal(terminal.slices.length, 2, 'the first slice was with the terminal when the rest came');
  assert.equal(terminal.drawnText, 'one\ntwo\nX= 31  Y= 36\n', 'marks show nothing');
  assert.equal(shownText(terminal.slices.join('')), 'one\ntwo\nX= 31  Y= 36\n', 'and add nothing else');
});

test('a mark not yet drawn is dropped with the text before it', () => {
  const { pipe, terminal } = piped();
  pipe.write('a\n');
  const dropped = pipe.mark();
  pipe.clear();
  terminal.draw();
  assert.equal(dropped.row(), -1);
  const kept = pipe.mark();
  terminal.draw();
  assert.equal(kept.row(), 1);
});

test('marks follow their rows as the top rows drop, with one marker of the terminal\'s', () => {
  const { pipe, terminal } = piped();
  const marks = [];
  for (let i = 0; i < 50; i += 1) {
    pipe.write(`line ${i}\n`);
    marks.push(pipe.mark());
  }
  terminal.draw();
  assert.deepEqual(marks.map((m) => m.row()), marks.map((_, i) => i + 1));
  assert.equal(terminal.liveMarkers(), 1, 'however many marks');
  terminal.dropRows(10);
  assert.deepEqual(marks.slice(0, 9).map((m) => m.row()), Array(9).fill(-1), 'gone with their rows');
  assert.deepEqual(marks.slice(9).map((m) => m.row()), marks.slice(9).map((_, i) => i));
  pipe.write('more\n');
  const later = pipe.mark();
  terminal.draw();
  assert.equal(later.row(), 41);
  assert.equal(marks[49].row(), 40);
  pipe.write('x\n'.repeat(60));
  terminal.draw();
  terminal.dropRows(45);  // past the newest mark: every one is gone
  assert.deepEqual([marks[49].row(), later.row()], [-1, -1]);
  pipe.write('again\n');
  const after = pipe.mark();
  terminal.draw();
  assert.equal(after.row(), 51 + 61 - 55, 'the row of the buffer as it is after the drops');
  assert.equal(terminal.liveMarkers(), 1);
});

test('a reset of the terminal takes every mark before it away', () => {
  const { pipe, terminal } = piped();
  pipe.write('a\nb\n');
  const before = pipe.mark();
  terminal.draw();
  assert.equal(before.row(), 2);
  pipe.reset();
  terminal.draw();
  assert.equal(before.row(), -1);
});
