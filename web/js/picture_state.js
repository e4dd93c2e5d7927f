// The picture's state apart from the page: the entries (each prelude and
// step the program reported, in order, with the values the student computed
// from edited words and those of a flipped bit), the one shown, the
// operation lit, the modes (bits, predict), play, the edit and flip forms
// and the plot of a flip through a message. The transitions are its methods;
// the views (picture_view.js, picture_controls.js, picture_terminal.js) draw
// what it holds and picture.js joins them. Pure: no DOM.
import { stepOperations } from './step_drawing.js';
import { preludeOperations } from './prelude_drawing.js';
import { editableWords, editedWords, flippedWords } from './picture_edit.js';
import { messageRun, plotCaption } from './picture_plot.js';
import { STEP_RESULTS } from './step_values.js';
import { AnswerCount } from './picture_answer.js';
import { operationOf } from './picture_terminal.js';

export class PictureState {
  // program: 'vantrel' or 'quorrel', whose way of taking a typed word the
  // edits follow.
  constructor(program = 'vantrel') {
    this.program = program;
    this.reset();
  }

  // A new run of the program: a new session, every mode off.
  reset() {
    this.entries = [];    // { kind: 'step' or 'prelude', values, student, flipped }
    this.shown = -1;      // the index of the entry drawn
    this.operation = null;  // the operation lit, an index into its operations, or null for all
    this.bits = false;
    this.predict = false;
    this.playing = false;
    this.editing = false;   // the edit form open
    this.flipping = false;  // the flip form open
    this.plot = null;       // the plot drawn: { name, bit, blocks }
    this.pending = false;   // the newest entry waits to be drawn at the next frame
    this.answers = new AnswerCount();  // predict mode's answers, over the session
  }

  get entry() {
    return this.entries[this.shown];
  }

  // An entry the program reported. True when the newest is to be drawn at
  // the next frame and was not already: many in a row are drawn once.
  add(kind, values) {
    this.entries.push({ kind, values, student: null, flipped: null });
    return this.schedule();
  }

  // Z = X xor Y, which the program reports after the step that formed it,
  // of the same test; false when there is no such step (nothing to draw).
  addZ(detail) {
    const index = this.stepForZ(detail);
    if (index === null) return false;
    this.entries[index].values.z = detail.z;
    return this.schedule();
  }

  // The index of the step that Z = X xor Y of this test goes with: the
  // newest entry, if it is a step of the same test; else null.
  stepForZ(detail) {
    const index = this.entries.length - 1;
    const last = this.entries[index];
    return last && last.kind === 'step' && last.values.test === detail.test ? index : null;
  }

  schedule() {
    if (this.pending) return false;
    this.pending = true;
    return true;
  }

  // The index of the newest entry if it waits to be drawn (then no longer),
  // else null: an entry chosen meanwhile, or a new session, stands.
  takeNewest() {
    if (!this.pending) return null;
    this.pending = false;
    return this.entries.length - 1;
  }

  // The student chose an entry: that stands over a drawing still to come.
  choose() {
    this.pending = false;
  }

  // Shows entry index with no operation lit; a flip made before, and its
  // plot, are gone. False if there is no such entry.
  show(index) {
    if (index < 0 || index >= this.entries.length) return false;
    this.shown = index;
    this.operation = null;
    this.entries[index].flipped = null;
    this.plot = null;
    return true;
  }

  // What an entry shows: the student's values where they edited it, else
  // the session's.
  valuesOf(entry = this.entry) {
    return entry.student || entry.values;
  }

  // The operations to step through: { key, label } in order.
  operations(entry = this.entry) {
    return entry.kind === 'step' ? stepOperations(this.valuesOf(entry)) : preludeOperations(this.valuesOf(entry));
  }

  // Lights operation n (an index into the operations), or all (null).
  focus(n) {
    this.operation = n;
  }

  // The key of the operation lit ("1" to "12", "Z", a prelude's key), or
  // null when none is or nothing is shown.
  operationKey() {
    if (this.shown < 0 || this.operation === null) return null;
    return this.operations()[this.operation].key;
  }

  // The index of the operation with this key, or null.
  indexOfKey(key) {
    const index = this.operations().findIndex((op) => op.key === key);
    return index < 0 ? null : index;
  }

  // The operation that Next (by 1) or Previous (by -1) goes to: from all,
  // the first or the last; else the next one, staying at either end.
  moved(by) {
    const count = this.operations().length;
    if (this.operation === null) return by > 0 ? 0 : count - 1;
    return Math.min(count - 1, Math.max(0, this.operation + by));
  }

  // In predict mode, the results after the operation reached (all of them
  // before Next) are hidden until Next reaches them: their operations'
  // keys. Empty when predict is off.
  hiddenKeys() {
    if (!this.predict || this.shown < 0) return new Set();
    const reached = this.operation === null ? -1 : this.operation;
    return new Set(this.operations().slice(reached + 1).map((op) => op.key));
  }

  isHidden(key) {
    return this.hiddenKeys().has(key);
  }

  // The values of the entry shown as predict mode lets them be read: those
  // of the operations still hidden left out (a step's results and Z, a
  // prelude's words), for what is written of them beside the picture.
  readableValues() {
    const values = this.valuesOf();
    const hidden = this.hiddenKeys();
    if (hidden.size === 0) return values;
    const kept = (kind, words) => Object.fromEntries(Object.entries(words)
      .filter(([name]) => !hidden.has(operationOf(kind, name))));
    if (this.entry.kind === 'prelude') return { ...values, words: kept('prelude', values.words) };
    const readable = { ...values, results: kept('step', values.results) };
    if (hidden.has('Z')) delete readable.z;
    return readable;
  }

  // In predict mode, the index of the operation whose result is the next
  // "?" (the one Next reveals), or null: predict off, or all revealed.
  nextHidden() {
    if (!this.predict || this.shown < 0) return null;
    const next = this.operation === null ? 0 : this.operation + 1;
    return next < this.operations().length ? next : null;
  }

  // The student's answer for the next "?" checked ({ right }): counted once
  // for that "?", and a right one reveals it. Gives the operation to light,
  // or null to stay.
  answered(right) {
    const next = this.nextHidden();
    if (next === null) return null;
    this.answers.record(this.shown, this.operations()[next].key, right ? 'right' : 'tried');
    return right ? next : null;
  }

  // Reveal: the next "?" shown without a right answer. The operation to light.
  revealed() {
    const next = this.nextHidden();
    if (next !== null) this.answers.record(this.shown, this.operations()[next].key, 'revealed');
    return next;
  }

  toggleBits() {
    this.bits = !this.bits;
  }

  // Predict on starts again from all operations (every result hidden);
  // off keeps the operation lit. Gives the operation to light.
  togglePredict() {
    this.predict = !this.predict;
    return this.predict ? null : this.operation;
  }

  setPlaying(on) {
    this.playing = on;
  }

  // One beat of play: 'next' to light the next operation, 'stop' at the
  // last one (play is then off), 'wait' while nothing is shown.
  playStep() {
    if (this.shown < 0) return 'wait';
    if (this.operation !== null && this.operation >= this.operations().length - 1) {
      this.playing = false;
      return 'stop';
    }
    return 'next';
  }

  toggleEditing() {
    this.editing = !this.editing;
  }

  openEditing() {
    this.editing = true;
  }

  toggleFlipping() {
    this.flipping = !this.flipping;
  }

  // The words that the entry shown starts from and the student may change.
  editable() {
    const entry = this.entry;
    if (!entry) throw new Error('no prelude or step is shown');
    return editableWords(entry.kind, this.valuesOf(entry));
  }

  // Those words with the student's changes ({ name: typed text }), each as
  // the program takes a typed word.
  studentWords(changes) {
    const words = this.editable();
    return editedWords(this.entry.kind, words, changes, this.program);
  }

  // The student's changes to the entry shown ({ name: word }, the words
  // they edited that differ from the session's); none when not edited.
  studentChanges() {
    const entry = this.entry;
    if (!entry || !entry.student) return {};
    const session = editableWords(entry.kind, entry.values);
    const student = editableWords(entry.kind, entry.student);
    return Object.fromEntries(Object.entries(student).filter(([name, word]) => word !== session[name]));
  }

  // Those words with one bit flipped.
  flipWords(name, bit) {
    return flippedWords(this.editable(), name, bit);
  }

  // The entry computed again from the student's words: shown so until Back.
  setStudent(entry, values) {
    entry.student = values;
    entry.flipped = null;
  }

  backToSession() {
    this.entry.student = null;
    this.entry.flipped = null;
  }

  // The entry computed again with one bit flipped: { name, bit, values }.
  setFlipped(entry, flipped) {
    entry.flipped = flipped;
  }

  // The plot drawn of a flip through the message ({ name, bit, blocks }),
  // or none (null).
  setPlot(plot) {
    this.plot = plot;
  }

  clearFlip() {
    this.entry.flipped = null;
    this.plot = null;
  }

  // For a whole message (tests 4 and 5), the flip to follow to the
  // authenticator: the key's J or K from the prelude, a block's M from its
  // step on; null where none is (another word, a step of the coda, an entry
  // the student edited). { run, flip, caption }, as picture_plot.js takes them.
  plotFor(name, bit) {
    const run = messageRun(this.entries, this.shown);
    const entry = this.entry;
    if (!run || entry.student || !['J', 'K', 'M'].includes(name)) return null;
    if (name === 'M' && (entry.kind !== 'step' || entry.values.block === 'S' || entry.values.block === 'T')) return null;
    const flip = name === 'M' ? { name, bit, block: entry.values.block } : { name, bit };
    return { run, flip, caption: plotCaption(flip) };
  }
}

// The value drawn as `ref` names it (a value's data-step, data-input,
// data-output or data-prelude) among values of the same kind: in the
// drawing of a flip, the value that the flipped computation gives there.
export function flippedValue(values, ref) {
  if (ref.step) return values.results[STEP_RESULTS[Number(ref.step) - 1].name];
  if (ref.input) return values.inputs[ref.input];
  if (ref.output) return values.z;
  if (ref.prelude) return values.words[ref.prelude];
  return undefined;
}
