// Predict mode's answers: the student types the word of the next "?" and
// the page checks it against the word the program computed (the values it
// reported, or those its own compute module gave for an exercise). A typed
// word is taken as the program takes one (picture_edit.js's typedWord), so
// quorrel's cells are compared cell by cell. The form beside the picture
// asks for the word, says right or which bits differ, reveals it on request
// and keeps the count of right answers. Nothing typed leaves the page.
import { element } from './dom_element.js';
import { differingBits, typedWord } from './picture_edit.js';

// The typed text against the true word: { right, differing, word } (the
// bits that differ, 0 the least significant), or { error } for a text that
// is no word.
export function checkAnswer(typed, truth, program = 'vantrel') {
  const taken = typedWord(typed, program);
  if (taken.error) return { error: taken.error };
  const differing = differingBits(taken.word, truth);
  return { right: differing.length === 0, differing, word: taken.word };
}

// What the page says of a checked answer.
export function answerText(result, name) {
  if (result.error) return result.error;
  if (result.right) return `Right: ${name} is ${result.word}.`;
  const bits = result.differing;
  const listed = bits.length > 8 ? `${bits.slice(0, 8).join(', ')} and ${bits.length - 8} more`
    : bits.join(', ').replace(/, (\d+)$/, ' and $1');
  return `Not yet: ${bits.length} ${bits.length === 1 ? 'bit differs' : 'bits differ'} (bit ${listed}; `
    + 'bit 0 is the least significant). Try again, or Reveal.';
}

// The count of right answers: each "?" counts once, as answered (tried at
// least once) and as right (typed right before it was revealed).
export class AnswerCount {
  constructor() {
    this.seen = new Map();  // "entry:key" -> 'right', 'tried' or 'revealed'
  }

  record(entry, key, outcome) {
    const id = `${entry}:${key}`;
    const before = this.seen.get(id);
    if (before === 'right' || before === 'revealed') return;
    if (outcome === 'revealed' && before === undefined) return;  // revealed untried: not counted
    this.seen.set(id, outcome);
  }

  get right() {
    return [...this.seen.values()].filter((v) => v === 'right').length;
  }

  get answered() {
    return this.seen.size;
  }

  text() {
    return `Right answers: ${this.right} of ${this.answered}`;
  }
}

// The form: the "?" asked for, the field, Check and Reveal, what was said
// of the last answer (a polite status) and the count. on: { check(text),
// reveal() }.
export class AnswerForm {
  constructor(on) {
    this.form = element('form', { className: 'picture-answer', id: 'picture-answer', hidden: true, noValidate: true });
    this.form.setAttribute('aria-label', 'Your prediction');
    this.prompt = element('label', { htmlFor: 'picture-answer-word', id: 'picture-answer-prompt' });
    this.field = element('input', { id: 'picture-answer-word', name: 'answer', size: 12, spellcheck: false,
      autocomplete: 'off' });
    this.field.dataset.control = 'answer';
    this.field.setAttribute('aria-describedby', 'picture-answer-note');
    const check = element('button', { type: 'submit', textContent: 'Check' });
    check.dataset.control = 'answer-check';
    this.revealButton = element('button', { type: 'button', textContent: 'Reveal', id: 'picture-reveal' });
    this.revealButton.dataset.control = 'reveal';
    this.revealButton.addEventListener('click', () => on.reveal());
    this.note = element('p', { className: 'picture-form-note', id: 'picture-answer-note' });
    this.note.setAttribute('role', 'status');
    this.count = element('span', { className: 'picture-answer-count', id: 'picture-answer-count' });
    this.count.dataset.control = 'answer-count';
    this.form.append(this.prompt, ' ', this.field, ' ', check, ' ', this.revealButton, ' ', this.count, this.note);
    this.form.addEventListener('submit', (event) => {
      event.preventDefault();
      on.check(this.field.value);
    });
  }

  // The "?" asked for (its name), or none (null: the form is hidden).
  ask(name) {
    this.form.hidden = name === null;
    if (name === null) return;
    if (this.prompt.dataset.name !== name) {
      this.prompt.dataset.name = name;
      this.prompt.textContent = `Your answer for ${name}:`;
      this.field.value = '';
    }
  }

  said(text, right) {
    this.note.textContent = text;
    this.field.toggleAttribute('aria-invalid', right === false);
  }

  showCount(text) {
    this.count.textContent = text;
  }
}
