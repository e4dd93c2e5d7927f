// The picture beside the terminal: every prelude and main-loop step the
// program reports (the events maa:prelude and maa:step, whose details are
// the values it computed; maa:z adds Z = X xor Y to the step before it) is
// kept, the newest is drawn, a slider goes back to any of them, and
// Previous / Next / All step through the operations of the one shown. Many
// steps in a row (a long run of test 5) are drawn once, at the next frame.
// This module joins the picture's state (picture_state.js) to its views: the
// drawing and explanation (picture_view.js), the controls
// (picture_controls.js) and the terminal's lines (picture_terminal.js); the
// program's compute module computes what the student edits or flips
// (picture_compute.js). window.maaConsole.picture tells scripts which entry
// is shown (with its SVG as drawn, the markup that the user guide's image is
// compared with) and edits and flips as the student does. In predict mode
// the student types the next "?" (picture_answer.js) and the terminal folds
// away while it shows a hidden word; an exercise is a step or prelude drawn
// from a seed (picture_exercise.js) and computed by the compute module.
import { drawStep } from './step_drawing.js';
import { drawPrelude } from './prelude_drawing.js';
import { entryLine, entryTitle, entryValueText, operationLine } from './picture_titles.js';
import { STEP_INPUTS, STEP_RESULTS } from './step_values.js';
import { explainCells, explainOperation } from './picture_explain.js';
import { computePrelude, computeStep, recompute } from './picture_compute.js';
import { drawPlot, flippedMessage } from './picture_plot.js';
import { PictureState } from './picture_state.js';
import { PictureControls } from './picture_controls.js';
import { PictureView } from './picture_view.js';
import { TerminalLink, firstHiddenRow, foldTerminal } from './picture_terminal.js';
import { AnswerForm, answerText, checkAnswer } from './picture_answer.js';
import { exerciseBase, exerciseWords } from './picture_exercise.js';
import { Presentation } from './picture_present.js';

const container = document.getElementById('picture');
const program = location.pathname.split('/').pop().replace(/\.html$/, '');
const model = new PictureState(program);
const link = new TerminalLink(() => window.maaConsole && window.maaConsole.terminal, model, lineSelected);
let controls = null;
let view = null;
let drawnSvg = null;  // the markup of the entry shown, as drawn
let playTimer = null;
let answerForm = null;
// Presentation mode and the layout the step is drawn in (picture_present.js).
const present = new Presentation({
  // The entry shown, drawn again as it is, its flipped bit and plot kept.
  redraw: () => {
    if (model.shown < 0) return;
    const flip = model.entry.flipped;
    const { plot } = model;
    const plotted = [...view.plot.childNodes];
    show(model.shown, model.operation);
    if (!flip) return;
    model.setFlipped(model.entry, flip);
    model.setPlot(plot);
    view.render(model);
    view.plot.replaceChildren(...plotted);
  },
  step: (by) => stepOn(by),
  first: () => focusOperation(0),
  last: () => focusOperation(model.operations().length - 1),
  shown: () => model.shown >= 0,
});

// What scripts read: the entry shown, the operation lit and the modes, as
// the picture's state has them now.
const picture = {
  get count() { return model.entries.length; },
  get index() { return model.shown; },
  get kind() { return model.entry ? model.entry.kind : null; },
  get test() { return model.entry ? model.entry.values.test : null; },
  get block() { return model.entry && model.entry.kind === 'step' ? model.entry.values.block : null; },
  get operation() { return model.operationKey(); },
  get svg() { return drawnSvg; },
  get predict() { return model.predict; },
  get playing() { return model.playing; },
  get bits() { return model.bits; },
  get present() { return present.on; },
  get edited() { return Boolean(model.entry && model.entry.student); },
  get plot() { return model.plot; },
  // The words the student edited in the entry shown ({ name: word }), and
  // the bit flipped there ({ name, bit } or null).
  get edits() { return model.studentChanges(); },
  get flipped() {
    const f = model.entry && model.entry.flipped;
    return f ? { name: f.name, bit: f.bit } : null;
  },
  // The step's values as the page reads them from the program's messages.
  description: { inputs: STEP_INPUTS.map((v) => v.name), results: STEP_RESULTS.map((v) => ({ ...v })) },
  // The same as the student's edit and flip: name as the picture's
  // data-input or data-prelude names it, word in hexadecimal, bit 0 to 31.
  edit: (name, word) => studentValues({ [name]: word }),
  flip: (name, bit) => flipped(name, bit),
  // The terminal's buffer rows that printed operation n's result (1 to 12,
  // or "Z") for the step shown, or a prelude operation's words (by its key).
  lines: (n) => (link.rowsOf(model.shown)[String(n)] || []).slice(),
  // Predict mode's answer for the next "?", as the student types it:
  // { right, differing } (the bits that differ, 0 the least significant).
  answer: (word) => answer(word),
  get answers() { return { right: model.answers.right, answered: model.answers.answered }; },
  // The exercise shown ({ seed, kind }) or null; openExercise(seed, kind)
  // draws and shows one, as #exercise=SEED does.
  get exercise() { return (model.entry && model.entry.exercise) || null; },
  openExercise: (seed, kind) => exercise(seed, kind),
};
if (!window.maaConsole) window.maaConsole = {};
window.maaConsole.picture = picture;

function build() {
  controls = new PictureControls({
    choose: (index) => {
      model.choose();  // the choice made stands over a drawing still to come
      show(index);
    },
    previous: () => moveOperation(-1),
    next: () => moveOperation(1),
    all: () => focusOperation(null),
    bits: () => toggleBits(),
    predict: () => togglePredict(),
    play: () => setPlaying(!model.playing),
    speed: () => {
      if (model.playing) {
        setPlaying(false);
        setPlaying(true);
      }
    },
    edit: () => {
      model.toggleEditing();
      controls.showForms(model.editing, model.flipping);
    },
    flip: () => {
      model.toggleFlipping();
      controls.showForms(model.editing, model.flipping);
    },
    compute: (words) => studentValues(words),
    flipBit: (name, bit) => flipped(name, bit),
    clearFlip: () => {
      model.clearFlip();
      view.clearPlot();
      view.render(model);
    },
    back: () => {
      model.backToSession();
      show(model.shown);
    },
  }, program);
  view = new PictureView({
    pick: (target) => {
      const n = operationAt(target);
      if (n !== null) focusOperation(n);
    },
    hover: (target) => {
      const n = operationAt(target);
      if (n !== null) explain(n);
    },
    // A double click on a word the step or prelude starts from opens it for editing.
    open: (target) => {
      const field = controls.field(view.wordAt(target));
      if (!field) return;
      model.openEditing();
      controls.showForms(model.editing, model.flipping);
      field.focus();
      field.select();
    },
    leave: () => explain(model.operation),
  });
  controls.bar.append(present.button, present.qrButton);
  present.qrButton.hidden = !present.on;
  answerForm = new AnswerForm({
    check: (text) => answer(text),
    reveal: () => {
      const n = model.revealed();
      if (n !== null) focusOperation(n);
    },
  });
  container.replaceChildren(controls.bar, answerForm.form, controls.editForm, controls.flipForm, controls.editBanner,
    view.cellsNote, view.explainBox, view.bitTable, view.drawing, view.plot, present.qrBox);
}

// The operation of the part of the drawing at target, as an index into the
// entry's operations, or null.
function operationAt(target) {
  if (model.shown < 0) return null;
  const key = view.partKey(target);
  return key === null ? null : model.indexOfKey(key);
}

// Shows entry index with no operation lit, or (drawn again in another
// layout) with operation lit.
function show(index, lit = null) {
  if (!model.show(index)) return;
  const entry = model.entry;
  const title = entryTitle(entry);
  const values = model.valuesOf(entry);
  drawnSvg = entry.kind === 'step' ? drawStep(values, title, present.layout()) : drawPrelude(values, title);
  view.draw(drawnSvg);
  controls.showEntry(index, entryLine(index, model.entries.length, title),
    entryValueText(index, model.entries.length, entry));
  controls.fillForms(model.editable(), Boolean(entry.student));
  view.noteCells(explainCells(values));
  view.clearPlot();
  focusOperation(lit);
}

// Lights operation n (an index into the entry's operations; null for all),
// explains it and, unless the terminal's selection asked for it, marks its
// line there.
function focusOperation(n, mark = true) {
  if (model.shown < 0) return;
  flushAnnouncement();
  link.watch();
  model.focus(n);
  const ops = model.operations();
  view.light(n === null ? null : ops[n].key);
  controls.showOperation(operationLine(ops, n));
  view.render(model);
  explain(n);
  showPrediction();
  if (mark) link.mark(n === null ? null : ops[n].key);
  present.changed();
}

// The word the next "?" hides, as drawn ({ name, hex }), or null: predict
// off, or every word shown.
function nextWord() {
  const next = model.nextHidden();
  return next === null ? null : view.wordMadeBy(model.entry.kind, model.operations()[next].key);
}

// Predict mode's form asks for the next "?", and the terminal folds while
// it shows a word still hidden.
function showPrediction() {
  const made = nextWord();
  const inForm = answerForm.form.contains(document.activeElement);
  answerForm.ask(made ? made.name : null);
  if (inForm && answerForm.form.hidden) document.getElementById('picture-next')?.focus();  // every word shown
  answerForm.showCount(model.answers.text());
  view.noteCells(explainCells(model.readableValues()));
  const row = model.shown < 0 ? null : firstHiddenRow(link.rowsOf(model.shown), model.hiddenKeys());
  // The terminal folded under the student's typing: the focus goes to the answer asked for.
  if (foldTerminal(row) && !answerForm.form.hidden) answerForm.field.focus();
}

// The student's word for the next "?", checked against the word the
// program computed; a right one reveals it.
function answer(typed) {
  const made = nextWord();
  if (!made) throw new Error('nothing to answer: Predict is off or every word is shown');
  const result = checkAnswer(typed, made.hex, program);
  answerForm.said(answerText(result, made.name), result.error ? false : result.right);
  if (result.error) return { right: false, differing: [], error: result.error };
  const lit = model.answered(result.right);
  if (lit !== null) focusOperation(lit);
  else answerForm.showCount(model.answers.text());
  return { right: result.right, differing: result.differing };
}

// An exercise: the words drawn from the seed, the step or prelude computed
// by the program's own compute module, shown in predict mode.
async function exercise(seed, kind = 'step') {
  const words = exerciseWords(seed, kind);
  const base = exerciseBase(kind);
  const values = kind === 'prelude' ? await computePrelude(base, words) : await computeStep(base, words);
  if (model.entries.length === 0) build();
  model.add(kind, values);
  const index = model.entries.length - 1;
  model.entries[index].exercise = { seed, kind };
  model.choose();  // shown now, not at the next frame
  controls.showCount(model.entries.length);
  show(index);
  if (!model.predict) togglePredict();
  exerciseSeed.textContent = `Seed ${seed}`;
  announce(`New in the picture: ${entryLine(index, model.entries.length, entryTitle(model.entry))}`);
  answerForm.field.focus();  // the student answers first; this also brings the form into view
  return values;
}

// The seed of the exercise shown, beside the page's exercise controls
// (terminal_page.js makes them).
const exerciseSeed = document.getElementById('picture-exercise-seed') || document.createElement('span');

// A printed line selected in the terminal shows its entry and lights its
// operations, the first as the one selected.
function lineSelected(index, keys) {
  if (index !== model.shown) show(index);
  focusOperation(model.operations().findIndex((op) => op.key === keys[0]), false);
  view.lightAlso(keys.slice(1));
}

// The explanation of operation n of the entry shown (null: none), unless
// predict mode hides its result.
function explain(n) {
  if (!view) return;
  const key = model.shown >= 0 && n !== null ? model.operations()[n].key : null;
  const text = key === null || model.isHidden(key) ? null : explainOperation(model.entry.kind, model.valuesOf(), key);
  view.explain(text, n === null);
}

function moveOperation(by) {
  if (model.shown >= 0) focusOperation(model.moved(by));
}

// On (by 1) or back (by -1) one operation, past the last operation of an
// entry to the first of the next and before the first to the last of the
// one before; false at the session's ends.
function stepOn(by) {
  if (model.shown < 0) return false;
  const last = model.operations().length - 1;
  const edge = by > 0 ? model.operation === last : model.operation === 0;
  const other = model.shown + by;
  if (!edge || other < 0 || other >= model.entries.length) {
    const before = model.operation;
    moveOperation(by);
    return model.operation !== before;
  }
  model.choose();
  show(other);
  focusOperation(by > 0 ? 0 : model.operations().length - 1);
  return true;
}

function toggleBits() {
  model.toggleBits();
  controls.showBits(model.bits);
  if (model.shown >= 0) view.render(model);
}

function togglePredict() {
  const n = model.togglePredict();
  controls.showPredict(model.predict);
  if (model.shown >= 0) focusOperation(n);
}

// Play moves Next at the speed chosen, on into the next step or prelude
// at the last operation of one, and stops at the session's last.
function setPlaying(on) {
  model.setPlaying(on);
  controls.showPlaying(on);
  clearInterval(playTimer);
  playTimer = null;
  if (!on) return;
  playTimer = setInterval(() => {
    const beat = model.playStep();
    if (beat === 'stop' && model.shown < model.entries.length - 1) {
      model.setPlaying(true);
      stepOn(1);
    } else if (beat === 'stop') {
      setPlaying(false);
    } else if (beat === 'next') {
      moveOperation(1);
    }
  }, controls.seconds() * 1000);
}

// The entry shown, computed again from the words given (any not given stay
// as they are).
async function studentValues(changes) {
  const index = model.shown;
  const words = model.studentWords(changes);
  const entry = model.entry;
  const values = await recompute(entry.kind, entry.values, words);
  model.setStudent(entry, values);
  if (model.shown === index) show(index);
  return values;
}

// Flips one bit of an input and marks, on every box, the bits that differ.
async function flipped(name, bit) {
  const words = model.flipWords(name, bit);
  const entry = model.entry;
  model.setFlipped(entry, { name, bit, values: await recompute(entry.kind, entry.values, words) });
  view.render(model);
  await plotMessage(name, bit);
  return entry.flipped;
}

// For a whole message (tests 4 and 5), the flip followed to the
// authenticator.
async function plotMessage(name, bit) {
  const wanted = model.plotFor(name, bit);
  view.clearPlot();
  model.setPlot(null);
  if (!wanted) return;
  const flippedRun = await flippedMessage(wanted.run, wanted.flip, { prelude: computePrelude, step: computeStep });
  view.showPlot(wanted.caption, drawPlot(wanted.run, flippedRun, wanted.caption));
  model.setPlot({ name, bit, blocks: flippedRun.map((f) => f.block) });
}

// A step the program has just reported is said by its name, politely, in a
// region of its own, and only once the terminal is quiet (the program waits
// or has ended, its output all drawn), so that it never speaks over the
// terminal's own region; of many steps in a row only the last is said. Until
// then the operation line, which is live too, is kept silent.
const announcer = document.createElement('p');
announcer.id = 'picture-announce';
announcer.className = 'visually-hidden';
announcer.setAttribute('role', 'status');
announcer.setAttribute('aria-live', 'polite');
document.body.append(announcer);
let toAnnounce = null;
let announceTimer = null;

function terminalQuiet() {
  const run = window.maaConsole && window.maaConsole.program;
  if (!run) return true;
  return (run.status !== null || Boolean(run.waiting)) && (!run.output || run.output.idle());
}

function silenceLine() {
  if (!terminalQuiet()) document.getElementById('picture-operation')?.setAttribute('aria-live', 'off');
}

function say() {
  clearTimeout(announceTimer);
  announceTimer = null;
  announcer.textContent = toAnnounce;
  document.getElementById('picture-operation')?.setAttribute('aria-live', 'polite');
}

// Says what waits to be said if the terminal is quiet now, else soon after.
function sayWhenQuiet() {
  if (terminalQuiet()) say();
  else announceTimer = setTimeout(sayWhenQuiet, 200);
}

function announce(text) {
  toAnnounce = text;
  silenceLine();
  if (!announceTimer) sayWhenQuiet();
}

// An operation lit by the student or the address: what waits is said first
// if the terminal is quiet, and the line is live again.
function flushAnnouncement() {
  if (announceTimer && terminalQuiet()) say();
}

function showNewest() {
  const index = model.takeNewest();  // null: the session was started afresh meanwhile
  if (index === null) return;
  silenceLine();  // before the line changes with the new step
  show(index);
  if (model.shown === index) announce(`New in the picture: ${entryLine(index, model.entries.length, entryTitle(model.entry))}`);
}

function add(kind, values) {
  if (model.entries.length === 0) build();
  const draw = model.add(kind, values);
  link.take(model.entries.length - 1);
  controls.showCount(model.entries.length);
  if (model.shown >= 0) {
    controls.showEntry(model.shown, entryLine(model.shown, model.entries.length, entryTitle(model.entry)),
      entryValueText(model.shown, model.entries.length, model.entry));
  }
  if (draw) requestAnimationFrame(showNewest);
  else if (model.shown >= 0) showPrediction();
}

// A new run of the program begins a new session.
document.addEventListener('maa:start', () => {
  present.set(false);
  model.reset();
  link.reset();
  drawnSvg = null;
  clearInterval(playTimer);
  playTimer = null;
  container.replaceChildren();
  foldTerminal(null);
});
document.addEventListener('maa:step', (event) => add('step', event.detail));
document.addEventListener('maa:prelude', (event) => add('prelude', event.detail));
document.addEventListener('maa:z', (event) => {
  link.take(model.stepForZ(event.detail));
  if (model.addZ(event.detail)) requestAnimationFrame(showNewest);
});
// A line the program printed a value on; the next report takes it.
document.addEventListener('maa:line', (event) => link.printed(event.detail.name, event.detail.at));
