// The terminal beside the picture: the rows of its buffer that printed each
// operation's words for an entry, the line of the operation lit selected in
// the terminal (the picture's mark), and a line that the student selects
// lighting its operations. The program tells which line printed a value: it
// marks the line as it prints it (the message "line", which the console
// places in its output as the terminal row reached), and the report after
// takes the marks made since the one before. It works on the terminal object
// alone (xterm.js's buffer, select, clearSelection, scrollToLine,
// onSelectionChange and getSelectionPosition), and on the entries of the
// picture's state. In predict mode it folds away while it shows a word that
// the picture hides.
import { element } from './dom_element.js';
import { STEP_RESULTS } from './step_values.js';
import { VALUE_TABLE } from './value_table.js';

const STEP_OPERATION = Object.fromEntries(STEP_RESULTS.map((r) => [r.name, String(r.number)]));
STEP_OPERATION.Z = 'Z';
const PRELUDE_OPERATION = Object.fromEntries(VALUE_TABLE.prelude.filter((w) => w.op).map((w) => [w.name, w.op]));

// The key of the operation of the picture that makes the value `name` of an
// entry of this kind, or undefined.
export function operationOf(kind, name) {
  return (kind === 'step' ? STEP_OPERATION : PRELUDE_OPERATION)[name];
}

export class TerminalLink {
  // terminal: a function that gives the terminal, or nothing while there is
  // none; model: the PictureState; onLine(index, keys): a printed line of
  // entry index was selected, which shows the words of the operations keys.
  constructor(terminal, model, onLine) {
    this.terminal = terminal;
    this.model = model;
    this.onLine = onLine;
    this.selecting = false;  // the picture's own selection of a line, under way
    this.marked = false;     // whether the terminal's selection is the picture's mark
    this.watching = false;
    this.reset();
  }

  // A new run: no marks, no entries' lines.
  reset() {
    this.pending = [];  // the lines marked since the last report: { name, at }
    this.lines = [];    // by entry index, the lines its report took
  }

  // The program marked a line as printing the value `name`; at.row() is the
  // buffer row it reached there (-1 while not yet drawn or once gone).
  printed(name, at) {
    this.pending.push({ name, at });
  }

  // The report that made entry index (or that added to it) takes the marks
  // made since the last; null: the report made no entry, its marks go.
  take(index) {
    if (index !== null) (this.lines[index] ||= []).push(...this.pending);
    this.pending = [];
  }

  // The rows of the entry's printed lines: { key: [rows] } by operation,
  // each row once, in the order printed.
  rowsOf(index) {
    const entry = this.model.entries[index];
    const byOp = {};
    if (!entry) return byOp;
    for (const { name, at } of this.lines[index] || []) {
      const key = operationOf(entry.kind, name);
      const row = at.row();
      if (key === undefined || row < 0) continue;
      const rows = (byOp[key] ||= []);
      if (!rows.includes(row)) rows.push(row);
    }
    return byOp;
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

// In predict mode the terminal must not show a word the picture hides: the
// first row of the entry shown that printed a word of these operations'
// keys, or null where none did (the terminal can stay open).
export function firstHiddenRow(rows, keys) {
  let first = null;
  for (const key of keys) for (const row of rows[key] || []) if (first === null || row < first) first = row;
  return first;
}

// Folds the terminal away (its screen, its accessible rows and live region,
// the screen reader's session log: all inert and out of the layout) while
// row is a row that printed a hidden word, with a note in its place; null
// unfolds it. True when it folded away the element that had the focus.
export function foldTerminal(row) {
  const column = document.querySelector('.terminal-column');
  if (!column) return false;
  const folded = row !== null;
  const hadFocus = folded && !column.classList.contains('folded') && column.contains(document.activeElement);
  let note = document.getElementById('terminal-fold-note');
  if (folded && !note) {
    note = element('p', { id: 'terminal-fold-note', className: 'terminal-fold-note' });
    note.dataset.control = 'terminal-fold';
    column.prepend(note);
  }
  if (note) {
    note.hidden = !folded;
    note.textContent = folded ? `The terminal is folded away: from its row ${row + 1} on it printed words that `
      + 'Predict still hides. It comes back once Next has reached them all, or with Predict off.' : '';
  }
  column.classList.toggle('folded', folded);
  for (const child of column.children) if (child !== note) child.toggleAttribute('inert', folded);
  return hadFocus;
}
