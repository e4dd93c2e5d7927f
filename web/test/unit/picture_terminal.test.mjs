// The picture's link to the terminal, on a stand-in terminal: the rows that
// the program marked as printing an entry's words, each report taking the
// marks made since the last (the same lines printed twice told apart), the
// mark of the lit operation's line scrolled into view, a selection of the
// student's kept, and a selected line telling its entry and operations.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { TerminalLink, firstHiddenRow, operationOf } from '../../js/picture_terminal.js';
import { PictureState } from '../../js/picture_state.js';
import { preludeOperations } from '../../js/prelude_drawing.js';
import { STEP_INPUTS, STEP_RESULTS } from '../../js/step_values.js';
import { VALUE_TABLE } from '../../js/value_table.js';

// A terminal with the rows given and a screen of `height` rows from
// viewportY, whose selection changes are told at once, as xterm.js tells
// them.
class StandInTerminal {
  constructor(rows, height = 5) {
    this.rowsText = rows;
    this.rows = height;
    this.selection = null;
    this.listeners = [];
    this.scrolledTo = [];
    this.buffer = { active: { length: rows.length, viewportY: 0,
      getLine: (i) => ({ translateToString: () => this.rowsText[i] }) } };
  }

  select(column, row, length) {
    this.selection = { start: { x: column, y: row }, end: { x: column + length, y: row } };
    for (const listener of this.listeners) listener();
  }

  clearSelection() {
    this.selection = null;
    for (const listener of this.listeners) listener();
  }

  getSelectionPosition() {
    return this.selection || undefined;
  }

  scrollToLine(row) {
    this.scrolledTo.push(row);
    this.buffer.active.viewportY = row;
  }

  onSelectionChange(listener) {
    this.listeners.push(listener);
  }
}

// A traced step of vantrel's test 3 whose results are all `word`.
function step(word) {
  return { test: 3, block: '1', inputs: Object.fromEntries(STEP_INPUTS.map((v) => [v.name, '00000000'])),
    results: Object.fromEntries(STEP_RESULTS.map((r) => [r.name, word])) };
}

const printed = (w) => [`V= ${w}`, `E= ${w}`, `X= ${w}   Y= ${w}`, `F= ${w}   G= ${w}`, `F= ${w}   G= ${w}`,
  `F= ${w}   G= ${w}`, `X= ${w}   Y= ${w}`];
// The row of each result's line, from the first of the step's seven lines:
// V, E, then two a line.
const lineOf = (number) => (number <= 2 ? number - 1 : Math.floor((number - 3) / 2) + 2);

// The same step twice, another between: the rows of each as the screen has
// them (the last with the blanks that a row may end in).
const ROWS = ['3', ...printed('1'), 'menu', '3', ...printed('2'), 'menu', '3', ...printed('1').map((r) => `${r}  `), 'end'];
const FIRST_ROWS = [1, 10, 19];

// The marks of a step whose lines start at row `first`, as vantrel makes
// them: each result it prints on its line.
function markStep(link, first) {
  for (const r of STEP_RESULTS.filter((v) => v.labels && v.labels.vantrel)) {
    link.printed(r.name, { row: () => first + lineOf(r.number) });
  }
}

function linked(rows = ROWS, height = 5) {
  const model = new PictureState();
  const terminal = new StandInTerminal(rows, height);
  const told = [];
  const link = new TerminalLink(() => terminal, model, (index, keys) => told.push([index, keys]));
  ['00000001', '00000002', '00000001'].forEach((word, index) => {
    markStep(link, FIRST_ROWS[index]);
    model.add('step', step(word));
    link.take(index);
  });
  return { model, terminal, link, told };
}

test('the rows of each entry, the same lines printed again told apart by their order', () => {
  const { link } = linked();
  assert.deepEqual(link.rowsOf(0), { 1: [1], 2: [2], 3: [3], 4: [3], 5: [4], 6: [4], 7: [5], 8: [5], 9: [6], 10: [6],
    11: [7], 12: [7] });
  assert.deepEqual(link.rowsOf(1)[1], [10]);
  assert.deepEqual(link.rowsOf(2)[1], [19], 'the third entry prints what the first did: its own rows');
  assert.deepEqual(link.rowsOf(3), {}, 'no such entry');
});

test('a report takes the marks made since the one before; a value it does not picture is no row', () => {
  const model = new PictureState();
  const link = new TerminalLink(() => undefined, model, () => {});
  const at = (row) => ({ row: () => row });
  link.printed('P', at(3));
  link.printed('H4', at(4));
  link.printed('X0', at(5));
  link.printed('Y0', at(5));
  link.printed('PAT_X0Y0', at(5));
  link.printed('NOT_A_WORD', at(6));
  model.add('prelude', { typed: false, words: {} });
  link.take(0);
  assert.deepEqual(link.rowsOf(0), { byt: [3], H4: [4], X0: [5] }, 'one row for the three words of a line');
  link.printed('X_MUL1', at(9));
  link.printed('Y_MUL2A', at(-1));  // not drawn yet, or gone from the buffer
  model.add('step', { ...step('00000001'), test: 4 });
  link.take(1);
  link.printed('Z', at(10));
  link.take(model.stepForZ({ test: 4 }));
  assert.deepEqual(link.rowsOf(1), { 11: [9], Z: [10] });
  link.printed('Z', at(11));
  link.take(null);  // a Z with no step of its test
  assert.deepEqual(link.rowsOf(1), { 11: [9], Z: [10] });
  link.reset();
  assert.deepEqual(link.rowsOf(1), {}, 'a new run');
});

test('every value the table gives a printed label has an operation of its entry', () => {
  for (const r of STEP_RESULTS) assert.equal(operationOf('step', r.name), String(r.number), r.name);
  const ops = new Set(preludeOperations({ typed: false }).map((op) => op.key));
  for (const w of VALUE_TABLE.prelude.filter((v) => v.printed)) assert.ok(ops.has(operationOf('prelude', w.name)), w.name);
});

test('the mark selects the whole printed line and scrolls it to the middle when it is out of view', () => {
  const { model, terminal, link } = linked();
  model.show(2);
  link.mark('3');
  assert.deepEqual(terminal.selection, { start: { x: 0, y: 21 }, end: { x: 'X= 1   Y= 1'.length, y: 21 } });
  assert.deepEqual(terminal.scrolledTo, [19], 'row 21 in the middle of a screen of 5');
  link.mark('4');
  assert.deepEqual(terminal.scrolledTo, [19], 'in view already');
  model.show(0);
  link.mark('1');
  assert.deepEqual(terminal.scrolledTo, [19, 0], 'never above the first row');
  link.mark(null);
  assert.equal(terminal.selection, null, 'no operation: the mark is taken away');
});

test('a selection the student made stays when no line is to be marked', () => {
  const { model, terminal, link } = linked();
  model.show(0);
  terminal.select(0, 9, 4);  // the student's
  link.mark(null);
  link.mark('99');
  assert.deepEqual(terminal.selection.start, { x: 0, y: 9 });
  link.watch();  // as the picture does before it marks
  link.mark('1');
  terminal.select(0, 12, 4);  // the student's, over the picture's mark
  link.mark(null);
  assert.deepEqual(terminal.selection.start, { x: 0, y: 12 });
  const nothing = linked();
  nothing.link.mark('1');
  assert.equal(nothing.terminal.selection, null, 'nothing shown, nothing marked');
});

test('a line the student selects tells its newest entry and every operation it printed, once', () => {
  const { model, terminal, link, told } = linked();
  model.show(0);
  link.watch();
  link.watch();
  terminal.select(0, 12, 3);
  terminal.select(0, 19, 3);
  terminal.select(0, 8, 3);  // "menu": no entry printed it
  assert.deepEqual(told, [[1, ['3', '4']], [2, ['1']]]);
  link.mark('5');  // the picture's own mark tells nothing
  assert.equal(told.length, 2);
  assert.deepEqual(terminal.selection.start, { x: 0, y: 4 });
});

test('no watching before there is a terminal', () => {
  const page = { terminal: undefined };
  const told = [];
  const model = new PictureState();
  model.add('step', step('00000001'));
  const link = new TerminalLink(() => page.terminal, model, (index, keys) => told.push([index, keys]));
  markStep(link, 1);
  link.take(0);
  link.watch();
  page.terminal = new StandInTerminal(ROWS);
  page.terminal.select(0, 1, 4);
  assert.deepEqual(told, []);
  link.watch();
  page.terminal.select(0, 1, 4);
  assert.deepEqual(told, [[0, ['1']]]);
});

test('predict mode folds the terminal from the first row that printed a hidden word of the entry shown', () => {
  const { model, link } = linked();
  const rows = link.rowsOf(1);
  assert.equal(firstHiddenRow(rows, new Set()), null, 'nothing hidden');
  assert.equal(firstHiddenRow(rows, new Set(['12', 'Z'])), FIRST_ROWS[1] + lineOf(12));
  assert.equal(firstHiddenRow(rows, new Set(['6', '12'])), FIRST_ROWS[1] + lineOf(6), 'the first, not the last');
  assert.equal(firstHiddenRow(rows, new Set(['Z'])), null, 'Z printed on no line of this entry');
  model.show(2);
  model.togglePredict();
  model.focus(4);
  assert.equal(firstHiddenRow(link.rowsOf(2), model.hiddenKeys()), FIRST_ROWS[2] + lineOf(6),
    'F and G share a line: operation 6 folds from the line of 5');
});
