// The line editor's own parts: the notation of what it echoes, and its echo
// drawn on a terminal of 80 columns. What each key does to the line and its
// echo, as vantrel's editor does it too, is the shared table's
// (line_editing_cases.test.mjs).
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { LineEditor, shown } from '../../js/line_editor.js';

// What each character is echoed as: every control in visible notation (the
// upper-half controls as M-^X), the marks that reorder text by their code,
// other characters as themselves.
const notations = [
  { what: 'NUL', text: '\x00', shown: '^@' },
  { what: 'ESC', text: '\x1b', shown: '^[' },
  { what: 'US, the last C0 control', text: '\x1f', shown: '^_' },
  { what: 'DEL', text: '\x7f', shown: '^?' },
  { what: 'U+0080, the first C1 control', text: '\x80', shown: 'M-^@' },
  { what: 'NEL', text: '\x85', shown: 'M-^E' },
  { what: 'CSI: a pasted clear-screen', text: '\x9b2J', shown: 'M-^[2J' },
  { what: 'OSC', text: '\x9d0;x\x9c', shown: 'M-^]0;xM-^\\' },
  { what: 'U+009F, the last C1 control', text: '\x9f', shown: 'M-^_' },
  { what: 'U+00A0 is no control', text: '\xa0', shown: '\xa0' },
  { what: 'a right-to-left override', text: 'a\u202eb', shown: 'a<U+202E>b' },
  { what: 'a line separator', text: '\u2028', shown: '<U+2028>' },
  { what: 'printable text', text: 'J= 0Ab é😀', shown: 'J= 0Ab é😀' },
];

for (const c of notations) {
  test(`${c.what} is echoed as ${JSON.stringify(c.shown)}`, () => {
    assert.equal(shown(c.text), c.shown);
  });
}

// A terminal of 80 columns, as xterm.js draws the echo: a character in the
// last column leaves the cursor past it until the next one wraps; Backspace
// with reverse wraparound goes back over a soft wrap; ECH erases the cell at
// the cursor; EL erases to the end of the row, and at the first column takes
// the wrap mark away. Any other control or sequence is refused: nothing
// echoed may reach the terminal as a control it would obey.
const SEQUENCES = ['[?45h', '[?45l', '[X', '[K'];

class WrappingScreen {
  constructor(cols = 80) {
    this.cols = cols;
    this.rows = [this.newRow()];
    this.x = 0;
    this.y = 0;
    this.reverseWrap = false;
  }

  newRow(wrapped = false) {
    return { cells: new Array(this.cols).fill(' '), wrapped };
  }

  write(text) {
    const chars = [...text];
    for (let i = 0; i < chars.length; i += 1) {
      const c = chars[i];
      const code = c.codePointAt(0);
      if (c === '\x1b') {
        const rest = chars.slice(i + 1).join('');
        const sequence = SEQUENCES.find((s) => rest.startsWith(s));
        if (!sequence) throw new Error(`a sequence reached the terminal: ${JSON.stringify(rest.slice(0, 6))}`);
        this.obey(sequence);
        i += sequence.length;
      } else if (c === '\b') {
        this.backspace();
      } else if (c === '\r') {
        this.x = 0;
      } else if (c === '\n') {
        this.down(false);
      } else if (code < 0x20 || (code >= 0x7f && code < 0xa0)) {
        throw new Error(`a control reached the terminal: U+${code.toString(16)}`);
      } else {
        this.print(c);
      }
    }
  }

  down(wrapped) {
    this.y += 1;
    if (this.y === this.rows.length) this.rows.push(this.newRow(wrapped));
  }

  print(c) {
    if (this.x === this.cols) {
      this.down(true);
      this.x = 0;
    }
    this.rows[this.y].cells[this.x] = c;
    this.x += 1;
  }

  backspace() {
    if (!this.reverseWrap) {
      this.x = Math.min(this.x, this.cols - 1);
      if (this.x > 0) this.x -= 1;
    } else if (this.x > 0) {
      this.x -= 1;
    } else if (this.y > 0 && this.rows[this.y].wrapped) {
      this.rows[this.y].wrapped = false;
      this.y -= 1;
      this.x = this.cols - 1;
    }
  }

  obey(sequence) {
    if (sequence === '[?45h' || sequence === '[?45l') {
      this.reverseWrap = sequence.endsWith('h');
      return;
    }
    this.x = Math.min(this.x, this.cols - 1);
    const cells = this.rows[this.y].cells;
    if (sequence === '[X') {
      cells[this.x] = ' ';
    } else {
      cells.fill(' ', this.x);
      if (this.x === 0) this.rows[this.y].wrapped = false;
    }
  }

  // The rows as text, trailing blanks left out.
  text() {
    return this.rows.map((row) => row.cells.join('').trimEnd()).join('\n').trimEnd();
  }
}

// The echo of the keys after a prompt, drawn on the screen.
function drawn(prompt, keys) {
  const screen = new WrappingScreen();
  screen.write(prompt);
  const editor = new LineEditor((text) => screen.write(text));
  let result = null;
  for (const key of keys) result = editor.take(key);
  return { screen, result };
}

const a = (n) => 'a'.repeat(n);
const BS = '\x7f';
const wraps = [
  { what: 'Backspace inside the first row', keys: [...a(10), BS, BS], text: `J= ${a(8)}`, cursor: [0, 11] },
  { what: 'Backspace over the wrap, back into the first row', keys: [...a(100), ...BS.repeat(30)],
    text: `J= ${a(70)}`, cursor: [0, 73] },
  { what: 'Backspace to the first column of the second row', keys: [...a(100), ...BS.repeat(23)],
    text: `J= ${a(77)}`, cursor: [1, 0] },
  { what: 'Backspace after the last column was filled, before the wrap', keys: [...a(77), BS],
    text: `J= ${a(76)}`, cursor: [0, 79] },
  { what: 'Backspace after the last column was filled, then typing again', keys: [...a(77), BS, 'z', 'y'],
    text: `J= ${a(76)}z\ny`, cursor: [1, 1] },
  { what: 'Backspace over a ^A shown across the wrap', keys: [...a(76), '\x01', BS],
    text: `J= ${a(76)}`, cursor: [0, 79] },
  { what: 'Backspace over a C1 control shown as M-^[ across the wrap', keys: [...a(75), '\x9b', BS],
    text: `J= ${a(75)}`, cursor: [0, 78] },
  { what: 'Ctrl-U on a line over three rows', keys: [...a(200), '\x15'], text: 'J=', cursor: [0, 3] },
  { what: 'Ctrl-U on a line over three rows, then a new line typed', keys: [...a(200), '\x15', ...'ok'],
    text: 'J= ok', cursor: [0, 5] },
  { what: 'Ctrl-U on a line that ends in the last column', keys: [...a(157), '\x15'], text: 'J=',
    cursor: [0, 3] },
];

for (const c of wraps) {
  test(`on 80 columns: ${c.what}`, () => {
    const { screen, result } = drawn('J= ', c.keys);
    assert.equal(screen.text(), c.text);
    assert.deepEqual([screen.y, screen.x], c.cursor);
    assert.equal(screen.reverseWrap, false, 'reverse wraparound is left off');
    assert.equal(result, null);
  });
}

test('a paste of controls never reaches the terminal as controls, and the line keeps them', () => {
  const pasted = [...'\x9b2J\x1b]0;x\x07\x85\x90\x9c\x00\x1f'];
  const { screen } = drawn('', pasted);
  assert.equal(screen.text(), 'M-^[2J^[]0;x^GM-^EM-^PM-^\\^@^_');
  let line = null;
  const editor = new LineEditor(() => {});
  for (const key of [...pasted, '\r']) line = editor.take(key);
  assert.deepEqual(line, { line: pasted.join('') });
});
