// The session's lines as text for a screen reader. The terminal's own
// accessible rows are only the rows on the screen; with the screen-reader
// mode on, a log region holds every line of the terminal's buffer (its
// scrollback too, and so as bounded), the line being written last, so that
// a line that has scrolled off can still be read. The log is silent: the
// terminal's live region already says the output as it comes. The lines go
// in blocks, so that a long session is added to and trimmed a block at a
// time rather than laid out again line by line.
const BLOCK = 256;  // lines in a block
// The most lines added at a turn: the rest follow at the next turns, so
// that a flood of output never holds the page up.
const TURN = 400;

export class SessionLog {
  constructor(terminal, element) {
    this.terminal = terminal;
    this.element = element;
    this.on = false;
    this.marker = null;   // the first row of the first line not yet added
    this.later = null;    // the next turn, when lines are left to add
    this.current = null;  // its element, rewritten until the line is done
    this.lines = 0;       // lines in the log, the current one too
    terminal.onWriteParsed(() => this.update());
    // A reset (Restart, a replay) begins a new session: the log begins again.
    const reset = terminal.reset.bind(terminal);
    terminal.reset = () => {
      reset();
      this.restart();
    };
  }

  show(on) {
    this.on = on;
    this.element.hidden = !on;
    this.restart();
  }

  restart() {
    this.element.replaceChildren();
    this.lines = 0;
    clearTimeout(this.later);
    this.later = null;
    if (this.marker) this.marker.dispose();
    this.marker = null;
    this.current = null;
    this.update();
  }

  // Adds the lines done since the last update (at most TURN of them at a
  // turn) and rewrites the line being written.
  update() {
    if (!this.on || this.later !== null) return;
    const buffer = this.terminal.buffer.active;
    let end = buffer.baseY + buffer.cursorY;
    while (end > 0 && buffer.getLine(end).isWrapped) end -= 1;
    // A marker trimmed off the scrollback leaves the lines still there.
    const start = this.marker && !this.marker.isDisposed ? this.marker.line : 0;
    if (this.current) {
      this.current.remove();
      this.lines -= 1;
    }
    let row = start;
    for (let added = 0; row < end && added < TURN; added += 1) row = this.addLine(this.line(), buffer, row);
    this.current = null;
    if (row < end) {
      this.later = setTimeout(() => {
        this.later = null;
        this.update();
      }, 0);
    } else {
      this.current = this.line();
      this.addLine(this.current, buffer, end);
    }
    if (this.marker) this.marker.dispose();
    this.marker = this.terminal.registerMarker(row - (buffer.baseY + buffer.cursorY));
    const most = this.terminal.options.scrollback + this.terminal.rows;
    while (this.lines - this.element.firstElementChild.childElementCount >= most) {
      this.lines -= this.element.firstElementChild.childElementCount;
      this.element.firstElementChild.remove();
    }
  }

  // A new line's element at the end of the log.
  line() {
    let block = this.element.lastElementChild;
    if (!block || block.childElementCount >= BLOCK) {
      block = document.createElement('div');
      this.element.append(block);
    }
    const element = document.createElement('div');
    block.append(element);
    this.lines += 1;
    return element;
  }

  // Writes the line that begins at `row` (its wrapped rows joined) into
  // `element`; gives the row after it.
  addLine(element, buffer, row) {
    let text = '';
    let next = row;
    do {
      const line = buffer.getLine(next);
      next += 1;
      const wraps = next < buffer.length && buffer.getLine(next).isWrapped;
      text += line.translateToString(!wraps);
    } while (next < buffer.length && buffer.getLine(next).isWrapped);
    element.textContent = text;
    return next;
  }
}
