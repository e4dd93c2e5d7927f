// The picture beside the terminal: every prelude and main-loop step the
// program reports (the events maa:prelude and maa:step, whose details are
// the values it computed; maa:z adds Z = X xor Y to the step before it) is
// kept, the newest is drawn, a slider goes back to any of them, and
// Previous / Next / All step through the operations of the one shown.
// window.maaConsole.picture tells which is shown (and holds its SVG as
// drawn, the markup that the user guide's image is compared with). Many steps in a row (a
// long run of test 5) are drawn once, at the next frame. The operation
// selected is explained beside the picture with the step's own words and
// marked in the terminal; the controls switch to bits, hide the results not
// yet reached (predict), play, edit the words a step starts from and flip
// one bit (picture_edit.js, picture_plot.js).
import { drawStep, stepOperations } from './step_drawing.js';
import { drawPrelude, preludeOperations } from './prelude_drawing.js';
import { entryTitle } from './picture_titles.js';
import { STEP_INPUTS, STEP_RESULTS, operandOf } from './step_values.js';
import { explainPrelude, explainStep, explainZ } from './picture_explain.js';
import { PRELUDE_CHAINS } from './prelude_drawing.js';
import { differingBits, editableWords, editedWords, flippedWords } from './picture_edit.js';
import { computePrelude, computeStep, recompute } from './picture_compute.js';
import { drawPlot, flippedMessage, messageRun } from './picture_plot.js';
import { findRows, printedLines, printedPreludeLines } from './picture_lines.js';
import { bitRow } from './picture_bits.js';

const container = document.getElementById('picture');
const entries = [];
let shown = -1;        // index of the entry drawn
let operation = null;  // index into its operations, or null for all

const state = {
  count: 0, index: -1, kind: null, test: null, block: null, operation: null, svg: null,
  predict: false, playing: false, bits: false,
  // The step's values as the page reads them from the program's messages.
  description: { inputs: STEP_INPUTS.map((v) => v.name), results: STEP_RESULTS.map((v) => ({ ...v })) },
};
if (!window.maaConsole) window.maaConsole = {};
window.maaConsole.picture = state;
// For tests, the same as the student's edit and flip: name as the picture's
// data-input or data-prelude names it, word in hexadecimal, bit 0 to 31.
state.edit = (name, word) => studentValues({ [name]: word });
state.flip = (name, bit) => flipped(name, bit);
// The terminal's buffer rows that printed operation n's result (1 to 12,
// or "Z") for the step shown, or a prelude operation's words (by its key).
state.lines = (n) => (rowsOf(shown)[String(n)] || []).slice();

const program = location.pathname.split('/').pop().replace(/\.html$/, '');
const terminal = () => window.maaConsole && window.maaConsole.terminal;

// The rows of the entry's printed lines: which of the session's steps with
// the same printed lines it is decides which of them in the buffer.
function rowsOf(index) {
  const entry = entries[index];
  if (!entry || !terminal()) return {};
  const linesOf = (e) => (e.kind === 'step' ? printedLines(program, e.values) : printedPreludeLines(program, e.values));
  const lines = linesOf(entry);
  const text = lines.map((l) => l.text).join('\n');
  const same = (e) => e.kind === entry.kind && linesOf(e).map((l) => l.text).join('\n') === text;
  const occurrence = entries.slice(0, index).filter(same).length;
  return findRows(terminal(), lines, occurrence);
}

let selecting = false;  // the picture's own selection of a terminal line
let marked = false;     // whether the terminal's selection is the picture's mark

// Marks in the terminal the line that printed operation key's result.
function markLine(key) {
  const t = terminal();
  if (!t || shown < 0) return;
  const rows = key === null ? [] : rowsOf(shown)[key] || [];
  selecting = true;
  if (rows.length) {
    const row = rows[0];
    t.select(0, row, t.buffer.active.getLine(row).translateToString(true).trimEnd().length);
    marked = true;
    const top = t.buffer.active.viewportY;
    if (row < top || row >= top + t.rows) t.scrollToLine(Math.max(0, row - Math.floor(t.rows / 2)));
  } else if (marked) {
    t.clearSelection();  // only the picture's own mark: a selection the user made stays
    marked = false;
  }
  selecting = false;
}

// Selecting a printed line in the terminal lights its operations.
let watching = false;
function watchTerminal() {
  const t = terminal();
  if (watching || !t) return;
  watching = true;
  t.onSelectionChange(() => {
    const where = !selecting && t.getSelectionPosition();
    if (!where) return;
    const row = where.start.y;
    marked = false;  // the user's selection
    for (let index = entries.length - 1; index >= 0; index -= 1) {
      const rows = rowsOf(index);
      const keys = Object.keys(rows).filter((key) => rows[key].includes(row));
      if (keys.length === 0) continue;
      if (index !== shown) show(index);
      const ops = operationsOf(entries[shown]);
      focusOperation(ops.findIndex((op) => op.key === keys[0]), false);
      const svg = drawing.querySelector('svg');
      for (const key of keys.slice(1)) for (const part of svg.querySelectorAll(`[data-ops~="${key}"]`)) part.classList.add('lit');
      return;
    }
  });
}

function element(tag, props = {}, children = []) {
  const e = Object.assign(document.createElement(tag), props);
  for (const child of children) e.append(child);
  return e;
}

let bar, slider, entryLabel, operationLabel, drawing, explainBox, bitsButton, bitsLegend, predictButton, playButton, speed;
let playTimer = null;
let editForm, editBanner, flipForm, flipName, flipBitInput, plot, cellsNote, bitTable;

function build() {
  slider = element('input', { type: 'range', min: 0, max: 0, value: 0, id: 'picture-slider' });
  slider.setAttribute('aria-label', 'Which prelude or step of the session is shown');
  slider.addEventListener('input', () => {
    drawPending = false;  // the choice made stands over a drawing still to come
    show(Number(slider.value));
  });
  entryLabel = element('span', { className: 'picture-entry', id: 'picture-entry' });
  const button = (text, id, action) => {
    const b = element('button', { type: 'button', textContent: text, id });
    b.addEventListener('click', action);
    return b;
  };
  operationLabel = element('span', { className: 'picture-operation', id: 'picture-operation' });
  operationLabel.setAttribute('aria-live', 'polite');
  predictButton = button('Predict', 'picture-predict', () => setPredict(!state.predict));
  predictButton.dataset.control = 'predict';
  predictButton.setAttribute('aria-pressed', 'false');
  predictButton.title = 'Hide the results not yet reached, to work each out before Next shows it';
  bitsLegend = element('span', { className: 'picture-legend', id: 'picture-bits-legend', hidden: true });
  bitsLegend.innerHTML = 'Marked bits: <b style="color:#1a5fd0">moved round by cyc</b>, '
    + '<b style="color:#b8590c">forced by the constant of or and and</b>, '
    + '<b style="color:#c0205a">changed by xor</b>.';
  bitsButton = button('Bits', 'picture-bits', () => setBits(!state.bits));
  bitsButton.dataset.control = 'bits';
  bitsButton.setAttribute('aria-pressed', 'false');
  bitsButton.title = 'Show every word as 32 binary digits, or as 8 hexadecimal digits again';
  playButton = button('▶ Play', 'picture-play', () => setPlaying(!state.playing));
  playButton.dataset.control = 'play';
  playButton.setAttribute('aria-pressed', 'false');
  speed = element('input', { type: 'range', min: 0.3, max: 4, step: 0.1, value: 1.5, id: 'picture-speed' });
  speed.dataset.control = 'speed';
  speed.setAttribute('aria-label', 'Seconds per operation while playing');
  speed.style.flex = '0 0 6rem';
  speed.addEventListener('input', () => { if (state.playing) { setPlaying(false); setPlaying(true); } });
  bar = element('div', { className: 'picture-bar' }, [
    entryLabel, slider,
    button('◀ Previous', 'picture-previous', () => moveOperation(-1)),
    button('Next ▶', 'picture-next', () => moveOperation(1)),
    button('All', 'picture-all', () => focusOperation(null)),
    bitsButton, predictButton, playButton, speed,
    operationLabel, bitsLegend,
  ]);
  explainBox = element('div', { className: 'picture-explain', id: 'picture-explain' });
  explainBox.setAttribute('aria-live', 'polite');
  drawing = element('div', { className: 'picture-drawing' });
  drawing.addEventListener('click', (event) => pick(event.target));
  drawing.addEventListener('keydown', (event) => {
    if (event.key === 'Enter' || event.key === ' ') { pick(event.target); event.preventDefault(); }
  });
  drawing.addEventListener('mouseover', (event) => hover(event.target));
  // A double click on a word the step or prelude starts from opens it for editing.
  drawing.addEventListener('dblclick', (event) => {
    const value = event.target.closest && event.target.closest('.part')?.querySelector('.value');
    const name = value && (value.dataset.input || value.dataset.prelude);
    const field = name && editForm.querySelector(`input[name="${name}"]`);
    if (!field) return;
    editForm.hidden = false;
    field.focus();
    field.select();
  });
  drawing.addEventListener('mouseleave', () => explain(operation));
  const editButton = button('Edit', 'picture-edit', () => { editForm.hidden = !editForm.hidden; });
  editButton.dataset.control = 'edit';
  editButton.title = 'Change the words this step or prelude starts from (or double-click one); '
    + 'the program computes it again';
  const flipButton = button('Flip a bit', 'picture-flip', () => { flipForm.hidden = !flipForm.hidden; });
  flipButton.dataset.control = 'flip';
  flipButton.title = 'Flip one bit of an input and see how many bits of every word change';
  bar.append(editButton, flipButton);
  editForm = element('form', { className: 'picture-edit', id: 'picture-edit-form', hidden: true });
  editForm.addEventListener('submit', (event) => {
    event.preventDefault();
    const words = Object.fromEntries([...editForm.querySelectorAll('input')].map((i) => [i.name, i.value]));
    studentValues(words);
  });
  editBanner = element('div', { className: 'picture-student', id: 'picture-student', hidden: true });
  flipForm = element('form', { className: 'picture-edit', id: 'picture-flip-form', hidden: true });
  flipName = element('select', { id: 'picture-flip-name' });
  flipName.setAttribute('aria-label', 'The word whose bit is flipped');
  flipBitInput = element('input', { type: 'number', min: 0, max: 31, value: 0, id: 'picture-flip-bit' });
  flipBitInput.setAttribute('aria-label', 'The bit flipped, 0 to 31');
  flipForm.append('Flip bit ', flipBitInput, ' of ', flipName, ' ',
    element('button', { type: 'submit', textContent: 'Flip' }),
    element('button', { type: 'button', textContent: 'Clear', id: 'picture-flip-clear',
      onclick: () => { entries[shown].flipped = null; plot.replaceChildren(); state.plot = null; renderValues(); } }));
  flipForm.addEventListener('submit', (event) => {
    event.preventDefault();
    flipped(flipName.value, Number(flipBitInput.value));
  });
  plot = element('div', { className: 'picture-plot-box', id: 'picture-plot' });
  cellsNote = element('div', { className: 'picture-student', id: 'picture-cells-note', hidden: true });
  bitTable = element('div', { className: 'picture-bit-table', id: 'picture-bit-table', hidden: true });
  bitTable.setAttribute('aria-label', 'The words of the operation selected in binary');
  container.replaceChildren(bar, editForm, flipForm, editBanner, cellsNote, explainBox, bitTable, drawing, plot);
}

// A word that is no eight hexadecimal digits is quorrel's: cells it took
// from a typed text that were not bytes, shown as its terminal shows them.
function noteCells(values) {
  const words = values.inputs || values.words;
  const odd = Object.entries(words).filter(([, value]) => !/^[0-9A-F]{8}$/.test(value));
  cellsNote.hidden = odd.length === 0;
  if (odd.length === 0) return;
  cellsNote.textContent = `quorrel computed with ${odd.map(([name, value]) => `${name} as the cells ${value}`)
    .join(', ')}, as its terminal shows them. It reads a typed word two characters to a cell, each character `
    + 'worth its code − 48, less 7 above 9: "0" to "9" and "A" to "F" give their digits, but a lower-case a to f '
    + 'counts 42 to 47, so such a pair makes a cell above 255 rather than the byte that was meant. Every value '
    + 'made from such cells is shown the same way.';
}

// What an entry shows: the student's values where they edited it, else
// the session's.
function valuesOf(entry) {
  return entry.student || entry.values;
}

function operationsOf(entry) {
  return entry.kind === 'step' ? stepOperations(valuesOf(entry)) : preludeOperations(valuesOf(entry));
}

// The edit form's fields: every word the entry starts from, as it is now.
function fillEditForm(entry) {
  const words = editableWords(entry.kind, valuesOf(entry));
  editForm.replaceChildren(...Object.entries(words).map(([name, value]) => {
    const input = element('input', { name, value, size: 9, maxLength: 8, pattern: '[0-9A-Fa-f]{1,8}',
      spellcheck: false, id: `picture-edit-${name}` });
    return element('label', { className: 'picture-field' }, [`${name} `, input]);
  }), element('button', { type: 'submit', textContent: 'Compute' }));
  flipName.replaceChildren(...Object.keys(words).filter((name) => name !== 'P')
    .map((name) => element('option', { value: name, textContent: name, selected: name === 'M' })));
  editBanner.hidden = !entry.student;
  editBanner.replaceChildren('These are your values, computed by the program\'s own code; the terminal '
    + 'keeps the session\'s. ', element('button', { type: 'button', textContent: 'Back to the session\'s values',
    id: 'picture-back', onclick: () => { entry.student = null; entry.flipped = null; show(shown); } }));
}

// The entry shown, computed again from the words given (any not given stay
// as they are).
async function studentValues(changes) {
  const entry = entries[shown];
  const index = shown;
  const words = editedWords(entry.kind, editableWords(entry.kind, valuesOf(entry)), changes);
  const values = await recompute(entry.kind, entry.values, words);
  entry.student = values;
  entry.flipped = null;
  if (shown === index) show(index);
  return values;
}

// Flips one bit of an input and marks, on every box, the bits that differ.
async function flipped(name, bit) {
  const entry = entries[shown];
  const words = flippedWords(editableWords(entry.kind, valuesOf(entry)), name, bit);
  entry.flipped = { name, bit, values: await recompute(entry.kind, entry.values, words) };
  renderValues();
  await plotMessage(name, bit);
  return entry.flipped;
}

// For a whole message (tests 4 and 5), the flip followed to the
// authenticator: the key's J or K flipped from the prelude, a block's M
// from its step on.
async function plotMessage(name, bit) {
  const entry = entries[shown];
  const run = messageRun(entries, shown);
  plot.replaceChildren();
  state.plot = null;
  if (!run || entry.student || !['J', 'K', 'M'].includes(name)) return;
  const flip = name === 'M' ? { name, bit, block: entry.values.block } : { name, bit };
  if (name === 'M' && (entry.kind !== 'step' || entry.values.block === 'S' || entry.values.block === 'T')) return;
  const flippedRun = await flippedMessage(run, flip, { prelude: computePrelude, step: computeStep });
  const where = name === 'M' ? `of block ${entry.values.block}'s M` : `of ${name}`;
  const caption = `Bits of X, Y and Z that differ, block by block, with bit ${bit} ${where} flipped`;
  plot.replaceChildren(element('p', { className: 'picture-plot-caption', textContent: caption }));
  plot.insertAdjacentHTML('beforeend', drawPlot(run, flippedRun, caption));
  state.plot = { name, bit, blocks: flippedRun.map((f) => f.block) };
}

// The value under the same name in the flipped computation.
function flippedValue(flippedValues, valueText) {
  const d = valueText.dataset;
  if (d.step) return flippedValues.results[STEP_RESULTS[Number(d.step) - 1].name];
  if (d.input) return flippedValues.inputs[d.input];
  if (d.output) return flippedValues.z;
  if (d.prelude) return flippedValues.words[d.prelude];
  return undefined;
}

function show(index) {
  if (index < 0 || index >= entries.length) return;
  shown = index;
  operation = null;
  const entry = entries[index];
  entry.flipped = null;  // a flip is shown with the entry it was made on, until another is shown
  const title = entryTitle(entry);
  const values = valuesOf(entry);
  const svg = entry.kind === 'step' ? drawStep(values, title) : drawPrelude(values, title);
  drawing.innerHTML = svg;
  for (const node of drawing.querySelectorAll('.op[data-op]')) node.setAttribute('tabindex', '0');
  slider.value = String(index);
  entryLabel.textContent = `${index + 1} of ${entries.length}: ${title}`;
  Object.assign(state, {
    count: entries.length, index, kind: entry.kind, test: entry.values.test,
    block: entry.kind === 'step' ? entry.values.block : null, svg, edited: Boolean(entry.student),
  });
  fillEditForm(entry);
  noteCells(values);
  plot.replaceChildren();
  state.plot = null;
  focusOperation(null);
}

function focusOperation(n, mark = true) {
  if (shown < 0) return;
  watchTerminal();
  const ops = operationsOf(entries[shown]);
  operation = n;
  const svg = drawing.querySelector('svg');
  svg.classList.toggle('focused', n !== null);
  for (const part of svg.querySelectorAll('.lit')) part.classList.remove('lit');
  if (n === null) {
    operationLabel.textContent = `All ${ops.length} operations; Next steps through them one by one.`;
    state.operation = null;
  } else {
    const op = ops[n];
    for (const part of svg.querySelectorAll(`[data-ops~="${op.key}"]`)) part.classList.add('lit');
    operationLabel.textContent = `Operation ${n + 1} of ${ops.length}: ${op.label}`;
    state.operation = op.key;
  }
  renderValues();
  explain(n);
  if (mark) markLine(n === null ? null : ops[n].key);
}

// The explanation of operation n of the entry shown (null: none).
function explanationOf(n) {
  if (shown < 0 || n === null) return null;
  const entry = entries[shown];
  const op = operationsOf(entry)[n];
  const values = valuesOf(entry);
  if (entry.kind === 'prelude') return explainPrelude(values, op.key, PRELUDE_CHAINS);
  return op.key === 'Z' ? explainZ(values) : explainStep(values, Number(op.key));
}

function explain(n) {
  if (!explainBox) return;
  const text = explanationOf(n);
  if (!text || (state.predict && n !== null && hiddenKeys().has(operationsOf(entries[shown])[n].key))) {
    explainBox.replaceChildren(element('p', { textContent: n === null
      ? 'Select an operation (click it, or Tab to it and press Enter) to see what it does with these words.'
      : '' }));
    return;
  }
  explainBox.replaceChildren(...text.sentences.filter(Boolean).map((t) => element('p', { textContent: t })),
    element('pre', { textContent: text.lines.join('\n') }));
}

// The operation a part of the drawing belongs to, as an index into the
// entry's operations: a node by its number, a result box by its own.
function operationAt(target) {
  if (shown < 0) return null;
  const part = target.closest && target.closest('.part');
  if (!part) return null;
  const ops = operationsOf(entries[shown]);
  const own = part.dataset.op !== undefined ? part.dataset.op : (part.getAttribute('data-ops') || '').split(' ')[0];
  const index = ops.findIndex((op) => op.key === own);
  return index < 0 ? null : index;
}

function pick(target) {
  const n = operationAt(target);
  if (n !== null) focusOperation(n);
}

function hover(target) {
  const n = operationAt(target);
  if (n !== null) explain(n);
}

// In predict mode, the results after the operation reached (all of them
// before Next) show "?" until Next reaches them.
function hiddenKeys() {
  const entry = entries[shown];
  const ops = operationsOf(entry);
  const reached = operation === null ? -1 : operation;
  return new Set(ops.slice(reached + 1).map((op) => op.key));
}

// The prelude operation that makes a box's word: a result's is the first
// it lights, a copy's the one that made the H word it repeats (named as
// that word); the key's words are made by none.
function preludeKey(box) {
  if (box.classList.contains('result')) return (box.getAttribute('data-ops') || '').split(' ')[0];
  if (box.classList.contains('copy')) return box.querySelector('.caption').textContent;
  return undefined;
}

// Every value as the modes say: "?" (data-hidden) for a result that
// predict mode hides, else its eight hexadecimal digits or, in the bit
// view, its 32 binary digits in groups of 8 on two lines, with the bits
// its operation moved, forced or changed marked; the bit view also lists
// the words of the operation selected in its own, larger rows.
function renderValues() {
  const svg = drawing.querySelector('svg');
  const entry = entries[shown];
  const hidden = state.predict ? hiddenKeys() : new Set();
  const rows = [];
  const listed = (box) => operation === null || box.classList.contains('lit');
  for (const value of svg.querySelectorAll('.value')) {
    if (value.dataset.hex === undefined) value.dataset.hex = value.textContent;
    const hex = value.dataset.hex;
    const box = value.closest('.part');
    const key = entry.kind === 'step' ? value.dataset.step || value.dataset.output : preludeKey(box);
    const label = box.getAttribute('aria-label').replace(/: [^:]*$/, '');
    value.removeAttribute('data-hidden');
    value.classList.remove('bits');
    if (key !== undefined && hidden.has(key)) {
      value.dataset.hidden = '';
      value.textContent = '?';
      box.querySelector('.flip-count')?.remove();
      box.setAttribute('aria-label', `${label}: ?`);
      if (state.bits && listed(box)) rows.push(bitRow(label, hex, new Map(), true));
      continue;
    }
    box.setAttribute('aria-label', `${label}: ${hex}`);
    const other = entry.flipped ? flippedValue(entry.flipped.values, value) : undefined;
    const flips = other === undefined ? null : differingBits(hex, other);
    box.querySelector('.flip-count')?.remove();
    if (flips) {
      value.dataset.flipped = String(flips.length);
      value.insertAdjacentHTML('afterend', `<text class="flip-count" x="${Number(value.getAttribute('x')) + 47}" `
        + `y="${Number(value.getAttribute('y')) + 13}" text-anchor="end">${flips.length ? `±${flips.length}` : ''}</text>`);
      box.setAttribute('aria-label', `${label}: ${hex}, ${flips.length} bits differ with the bit flipped`);
    } else {
      value.removeAttribute('data-flipped');
    }
    if (!state.bits || !/^[0-9A-F]{8}$/.test(hex)) {
      value.textContent = hex;
      if (state.bits && listed(box)) rows.push(bitRow(label, hex, new Map(), false));
      continue;
    }
    value.classList.add('bits');
    const marks = entry.kind === 'step' ? markedBits(valuesOf(entry), value) : new Map();
    for (const bit of flips || []) marks.set(bit, 'flipped');
    value.innerHTML = bitLines(hex, marks, value.getAttribute('x'));
    if (listed(box)) rows.push(bitRow(label, hex, marks, false));
  }
  bitTable.replaceChildren(...rows);
  bitTable.hidden = !state.bits;
}

// Two lines, bits 31 to 16 and 15 to 0, in groups of 8; a marked bit is
// its own tspan (data-mark says why, data-bit which bit it is).
function bitLines(hex, marks, x) {
  const word = parseInt(hex, 16);
  let markup = '';
  for (let line = 0; line < 2; line += 1) {
    markup += `<tspan class="bit-line" x="${x}" dy="${line ? 12 : -6}">`;
    for (let bit = 31 - 16 * line; bit >= 16 - 16 * line; bit -= 1) {
      const digit = (word >>> bit) & 1;
      const mark = marks.get(bit);
      markup += mark ? `<tspan class="bit ${mark}" data-mark="${mark}" data-bit="${bit}">${digit}</tspan>` : String(digit);
      if (bit === 24 || bit === 8) markup += ' ';
    }
    markup += line ? '</tspan>' : ' </tspan>';  // the blank between the lines' groups, for a reader
  }
  return markup;
}

// The bits a value's operation marks: cyc the bit that came round (bit 31
// of V, which becomes bit 0), or and and the bits that their constant
// forces, xor the bits that it changed in its first operand.
function markedBits(values, valueElement) {
  const marks = new Map();
  if (valueElement.dataset.input === 'V') marks.set(31, 'moved');
  const number = Number(valueElement.dataset.step);
  if (!number) return marks;
  const v = STEP_RESULTS[number - 1];
  if (v.op === 'cyc') marks.set(0, 'moved');
  if (!['or', 'and', 'xor'].includes(v.op)) return marks;
  const second = parseInt(operandOf(values, v.operands[1]), 16);
  for (let bit = 0; bit < 32; bit += 1) {
    const one = ((second >>> bit) & 1) === 1;
    if (v.op === 'or' && one) marks.set(bit, 'forced');
    if (v.op === 'and' && !one) marks.set(bit, 'forced');
    if (v.op === 'xor' && one) marks.set(bit, 'changed');
  }
  return marks;
}

function setBits(on) {
  state.bits = on;
  bitsButton.setAttribute('aria-pressed', String(on));
  bitsLegend.hidden = !on;
  if (shown >= 0) renderValues();
}

function setPredict(on) {
  state.predict = on;
  predictButton.setAttribute('aria-pressed', String(on));
  if (shown >= 0) focusOperation(on ? null : operation);
}

// Play moves Next at the speed chosen and stops at the last operation.
function setPlaying(on) {
  state.playing = on;
  playButton.setAttribute('aria-pressed', String(on));
  playButton.textContent = on ? '❚❚ Pause' : '▶ Play';
  clearInterval(playTimer);
  playTimer = null;
  if (!on) return;
  playTimer = setInterval(() => {
    if (shown < 0) return;
    const count = operationsOf(entries[shown]).length;
    if (operation !== null && operation >= count - 1) { setPlaying(false); return; }
    moveOperation(1);
  }, Number(speed.value) * 1000);
}

function moveOperation(by) {
  if (shown < 0) return;
  const count = operationsOf(entries[shown]).length;
  if (operation === null) focusOperation(by > 0 ? 0 : count - 1);
  else focusOperation(Math.min(count - 1, Math.max(0, operation + by)));
}

let drawPending = false;

function showNewest() {
  if (!drawPending) return;  // the session was started afresh meanwhile
  drawPending = false;
  show(entries.length - 1);
}

function add(kind, values) {
  if (entries.length === 0) build();
  entries.push({ kind, values });
  state.count = entries.length;
  slider.max = String(entries.length - 1);
  if (!drawPending) {
    drawPending = true;
    requestAnimationFrame(showNewest);
  }
}

function addZ(detail) {
  const last = entries[entries.length - 1];
  if (!last || last.kind !== 'step' || last.values.test !== detail.test) return;
  last.values.z = detail.z;
  if (!drawPending) {
    drawPending = true;
    requestAnimationFrame(showNewest);
  }
}

// A new run of the program begins a new session.
document.addEventListener('maa:start', () => {
  entries.length = 0;
  shown = -1;
  operation = null;
  drawPending = false;
  clearInterval(playTimer);
  playTimer = null;
  Object.assign(state, { count: 0, index: -1, kind: null, test: null, block: null, operation: null, svg: null,
    predict: false, playing: false, bits: false });
  container.replaceChildren();
});
document.addEventListener('maa:step', (event) => add('step', event.detail));
document.addEventListener('maa:prelude', (event) => add('prelude', event.detail));
document.addEventListener('maa:z', (event) => addZ(event.detail));
