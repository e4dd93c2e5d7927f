// The editing of a typed line as a terminal's canonical mode does it: each
// character is echoed as it is taken, Backspace (DEL or Ctrl-H) takes back
// the last one, Ctrl-U the whole line, Enter ends the line, and Ctrl-D at
// the start of a line ends the input. A control character shows as visible
// notation (^X, ^? and M-^X for the controls of the upper half, <U+XXXX>
// for the characters that reorder text), so that nothing typed or pasted
// reaches the terminal as a control.
const BACKSPACE = '\x7f';
const CTRL_H = '\x08';
const CTRL_U = '\x15';
const CTRL_D = '\x04';
const ENTER = '\r';
// Backspace at the first column goes back to the end of the row above when
// the line wrapped there, as a terminal's rub-out does (reverse wraparound).
const REVERSE_WRAP_ON = '\x1b[?45h';
const REVERSE_WRAP_OFF = '\x1b[?45l';

// The marks that change the direction of text (embeddings, overrides,
// isolates) and the line and paragraph separators.
const REORDERING = /^[\u200e\u200f\u202a-\u202e\u2066-\u2069\u061c\u2028\u2029]$/;

function hex(code) {
  return code.toString(16).toUpperCase().padStart(4, '0');
}

export function shownCharacter(c) {
  const code = c.codePointAt(0);
  if (c === '\t') return c;
  if (code < 0x20) return '^' + String.fromCharCode(code + 0x40);
  if (code === 0x7f) return '^?';
  if (code >= 0x80 && code < 0xa0) return 'M-^' + String.fromCharCode(code - 0x80 + 0x40);
  if (REORDERING.test(c)) return `<U+${hex(code)}>`;
  return c;
}

export function shown(key) {
  return [...key].map(shownCharacter).join('');
}

// Columns a shown text takes on the terminal (a tab as one column: it is
// rubbed out as one).
function columns(text) {
  return [...text].length;
}

export class LineEditor {
  // echo(text) shows text on the terminal.
  constructor(echo) {
    this.echo = echo;
    this.keys = [];
  }

  // Takes one key. Returns {line} when Enter ends the line, {end: true} at
  // Ctrl-D on an empty line, null while the line goes on.
  take(key) {
    if (key === ENTER) {
      const line = this.keys.join('');
      this.keys = [];
      this.echo('\r\n');
      return { line };
    }
    if (key === BACKSPACE || key === CTRL_H) {
      if (this.keys.length > 0) this.rubOut(columns(shown(this.keys.pop())));
      return null;
    }
    if (key === CTRL_U) {
      let n = 0;
      for (const k of this.keys) n += columns(shown(k));
      this.keys = [];
      if (n > 0) this.rubOut(n);
      return null;
    }
    if (key === CTRL_D) {
      return this.keys.length === 0 ? { end: true } : null;
    }
    this.keys.push(key);
    this.echo(shown(key));
    return null;
  }

  // Takes back n columns of what the line showed: the cursor goes back
  // over them one by one, across the rows the line wrapped over, erasing
  // each (ECH), so that the screen holds no trace of them. Not an erase to
  // the end of the line: at the first column that would undo the mark of
  // the wrap, which the next rub-out needs to go back up a row.
  rubOut(n) {
    this.echo(REVERSE_WRAP_ON + '\b\x1b[X'.repeat(n) + REVERSE_WRAP_OFF);
  }
}
