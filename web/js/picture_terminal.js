// The terminal beside the picture: the rows of its buffer that printed each
// operation's words for an entry, the line of the operation lit selected in
// the terminal (the picture's mark), and a line that the student selects
// lighting its operations. It works on the terminal object alone (xterm.js's
// buffer, select, clearSelection, scrollToLine, onSelectionChange and
// getSelectionPosition), and on the entries of the picture's state.
import { findRows, printedEntryLines } from './picture_lines.js';

const joined = (lines) => lines.map((l) => l.text).join('\n');

export class TerminalLink {
  // terminal: a function that gives the terminal, or nothing while there is
  // none; model: the PictureState; onLine(index, keys): a printed line of
  // entry index was selected, which shows the words of the operations keys.
  constructor(program, terminal, model, onLine) {
    this.program = program;
    this.terminal = terminal;
    this.model = model;
    this.onLine = onLine;
    this.selecting = false;  // the picture's own selection of a line, under way
    this.marked = false;     // whether the terminal's selection is the picture's mark
    this.watching = false;
  }

  // The rows of the entry's printed lines: { key: [rows] } by operation.
  // Which of the session's entries with the same printed lines it is decides
  // which of them in the buffer.
  rowsOf(index) {
    const entry = this.model.entries[index];
    const t = this.terminal();
    if (!entry || !t) return {};
    const lines = printedEntryLines(this.program, entry);
    const text = joined(lines);
    const same = (e) => e.kind === entry.kind && joined(printedEntryLines(this.program, e)) === text;
    const occurrence = this.model.entries.slice(0, index).filter(same).length;
    return findRows(t, lines, occurrence);
  }

  // Marks in the terminal the line that printed operation key's words for
  // the entry shown, scrolled into view; none (null, or a key no line
  // printed) takes the picture's mark away, and leaves a selection that the
  // student made.
  mark(key) {
    const t = this.terminal();
    if (!t || this.model.shown < 0) return;
    const rows = key === null ? [] : this.rowsOf(this.model.shown)[key] || [];
    this.selecting = true;
    if (rows.length) {
      const row = rows[0];
      t.select(0, row, t.buffer.active.getLine(row).translateToString(true).trimEnd().length);
      this.marked = true;
      const top = t.buffer.active.viewportY;
      if (row < top || row >= top + t.rows) t.scrollToLine(Math.max(0, row - Math.floor(t.rows / 2)));
    } else if (this.marked) {
      t.clearSelection();
      this.marked = false;
    }
    this.selecting = false;
  }

  // From the first call with a terminal on, a line the student selects
  // tells onLine the newest entry that printed it and its operations' keys.
  watch() {
    const t = this.terminal();
    if (this.watching || !t) return;
    this.watching = true;
    t.onSelectionChange(() => {
      const where = !this.selecting && t.getSelectionPosition();
      if (!where) return;
      const row = where.start.y;
      this.marked = false;  // the student's selection
      for (let index = this.model.entries.length - 1; index >= 0; index -= 1) {
        const rows = this.rowsOf(index);
        const keys = Object.keys(rows).filter((key) => rows[key].includes(row));
        if (keys.length === 0) continue;
        this.onLine(index, keys);
        return;
      }
    });
  }
}
