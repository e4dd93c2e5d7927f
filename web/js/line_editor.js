// The editing of a typed line as a terminal's canonical mode does it: each
// character is echoed as it is taken, Backspace (DEL or Ctrl-H) takes back
// the last one, Ctrl-U the whole line, Enter ends the line, and Ctrl-D at
// the start of a line ends the input. A control character shows as ^X.
const BACKSPACE = '\x7f';
const CTRL_H = '\x08';
const CTRL_U = '\x15';
const CTRL_D = '\x04';
const ENTER = '\r';

function shownCharacter(c) {
  const code = c.charCodeAt(0);
  if (c === '\t') return c;
  if (code < 0x20) return '^' + String.fromCharCode(code + 0x40);
  if (code === 0x7f) return '^?';
  return c;
}

function shown(key) {
  return [...key].map(shownCharacter).join('');
}

// Columns a shown text takes on the terminal (control characters as ^X,
// a tab as one column: it is rubbed out as one).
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
      if (this.keys.length > 0) this.rubOut(this.keys.pop());
      return null;
    }
    if (key === CTRL_U) {
      while (this.keys.length > 0) this.rubOut(this.keys.pop());
      return null;
    }
    if (key === CTRL_D) {
      return this.keys.length === 0 ? { end: true } : null;
    }
    this.keys.push(key);
    this.echo(shown(key));
    return null;
  }

  // Takes back what a key showed: the cursor goes back over it and the rest
  // of the line is cleared, so that the screen holds no trace of it.
  rubOut(key) {
    const n = columns(shown(key));
    this.echo('\b'.repeat(n) + '\x1b[K');
  }
}
