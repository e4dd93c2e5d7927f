// The picture's controls: the bar (the entry's line, the slider over the
// session's entries, Previous, Next and All, Bits, Predict, Play and its
// speed, the operation's line that screen readers announce, the bit view's
// legend, Edit and Flip a bit), the edit and flip forms and the banner over
// the student's own values. Each control tells its action; the show…
// methods put the picture's state on them. A word typed into the edit form
// is checked as the program takes it (picture_edit.js): a field that holds
// none says why beside it. Escape closes either form.
import { element } from './dom_element.js';
import { typedWord } from './picture_edit.js';

// The speeds Play offers, slowest first (seconds an operation): the slider
// goes right for faster.
const SPEEDS = [4, 3, 2.5, 2, 1.5, 1.2, 1, 0.8, 0.6, 0.45, 0.3];
const FIRST_SPEED = SPEEDS.indexOf(1.5);
const speedText = (seconds) => `${seconds} s an operation`;

function button(text, id, action) {
  const b = element('button', { type: 'button', textContent: text, id });
  b.addEventListener('click', action);
  return b;
}

// A button that is on or off (aria-pressed), for scripts named by data-control.
function toggle(text, control, action, title) {
  const b = button(text, `picture-${control}`, action);
  b.dataset.control = control;
  b.setAttribute('aria-pressed', 'false');
  if (title) b.title = title;
  return b;
}

export class PictureControls {
  // act: { choose(index), previous(), next(), all(), bits(), predict(),
  // play(), speed(), edit(), flip(), compute(words), flipBit(name, bit),
  // clearFlip(), back() }; program: 'vantrel' or 'quorrel', whose way of
  // taking a typed word the edit form follows.
  constructor(act, program = 'vantrel') {
    this.program = program;
    this.slider = element('input', { type: 'range', min: 0, max: 0, value: 0, id: 'picture-slider' });
    this.slider.setAttribute('aria-label', 'Which prelude or step of the session is shown');
    this.slider.addEventListener('input', () => act.choose(Number(this.slider.value)));
    this.entryLabel = element('span', { className: 'picture-entry', id: 'picture-entry' });
    this.operationLabel = element('span', { className: 'picture-operation', id: 'picture-operation' });
    this.operationLabel.setAttribute('aria-live', 'polite');
    this.predictButton = toggle('Predict', 'predict', act.predict,
      'Hide the results not yet reached, to work each out before Next shows it');
    this.bitsLegend = element('span', { className: 'picture-legend', id: 'picture-bits-legend', hidden: true });
    this.bitsLegend.innerHTML = 'Marked bits: <b style="color:#1a5fd0">moved round by cyc</b>, '
      + '<b style="color:#b8590c">forced by the constant of or and and</b>, '
      + '<b style="color:#c0205a">changed by xor</b>.';
    this.bitsButton = toggle('Bits', 'bits', act.bits,
      'Show every word as 32 binary digits, or as 8 hexadecimal digits again');
    this.playButton = toggle('▶ Play', 'play', act.play);
    this.speed = element('input', { type: 'range', min: 0, max: SPEEDS.length - 1, step: 1, value: FIRST_SPEED,
      id: 'picture-speed' });
    this.speed.dataset.control = 'speed';
    this.speedValue = element('output', { id: 'picture-speed-value', htmlFor: 'picture-speed' });
    this.speed.style.flex = '0 0 6rem';
    this.speed.addEventListener('input', () => {
      this.showSpeed();
      act.speed();
    });
    const speedLabel = element('label', { className: 'picture-speed', htmlFor: 'picture-speed' },
      ['Speed ']);
    this.showSpeed();
    this.bar = element('div', { className: 'picture-bar' }, [
      this.entryLabel, this.slider,
      button('◀ Previous', 'picture-previous', act.previous),
      button('Next ▶', 'picture-next', act.next),
      button('All', 'picture-all', act.all),
      this.bitsButton, this.predictButton, this.playButton,
      element('span', { className: 'picture-speed-box' }, [speedLabel, this.speed, ' ', this.speedValue]),
      this.operationLabel, this.bitsLegend,
    ]);
    this.editButton = button('Edit', 'picture-edit', act.edit);
    this.editButton.dataset.control = 'edit';
    this.editButton.title = 'Change the words this step or prelude starts from (or double-click one); '
      + 'the program computes it again';
    this.flipButton = button('Flip a bit', 'picture-flip', act.flip);
    this.flipButton.dataset.control = 'flip';
    this.flipButton.title = 'Flip one bit of an input and see how many bits of every word change';
    this.bar.append(this.editButton, this.flipButton);

    this.editForm = element('form', { className: 'picture-edit', id: 'picture-edit-form', hidden: true,
      noValidate: true });
    this.editForm.setAttribute('aria-label', 'The words this step or prelude starts from');
    this.editNote = element('p', { className: 'picture-form-note', id: 'picture-edit-note' });
    this.editNote.setAttribute('role', 'alert');
    this.editForm.addEventListener('submit', async (event) => {
      event.preventDefault();
      const fields = [...this.editForm.querySelectorAll('input')];
      const wrong = fields.filter((input) => !this.checkField(input));
      if (wrong.length > 0) {
        wrong[0].focus();
        return;
      }
      this.editNote.textContent = '';
      try {
        await act.compute(Object.fromEntries(fields.map((i) => [i.name, i.value])));
      } catch (error) {
        this.editNote.textContent = `Not computed: ${error.message || error}`;
      }
    });
    this.editBanner = element('div', { className: 'picture-student', id: 'picture-student', hidden: true });
    this.back = act.back;
    this.flipForm = element('form', { className: 'picture-edit', id: 'picture-flip-form', hidden: true });
    this.flipForm.setAttribute('aria-label', 'Flip one bit of a word');
    this.flipName = element('select', { id: 'picture-flip-name' });
    this.flipName.setAttribute('aria-label', 'The word whose bit is flipped');
    this.flipBit = element('input', { type: 'number', min: 0, max: 31, value: 0, id: 'picture-flip-bit',
      required: true });
    this.flipBit.setAttribute('aria-label', 'The bit flipped, 0 to 31');
    this.flipNote = element('p', { className: 'picture-form-note', id: 'picture-flip-note' });
    this.flipNote.setAttribute('role', 'alert');
    this.flipForm.append('Flip bit ', this.flipBit, ' of ', this.flipName, ' ',
      element('button', { type: 'submit', textContent: 'Flip' }),
      element('button', { type: 'button', textContent: 'Clear', id: 'picture-flip-clear', onclick: act.clearFlip }),
      this.flipNote);
    this.flipForm.addEventListener('submit', async (event) => {
      event.preventDefault();
      this.flipNote.textContent = '';
      try {
        await act.flipBit(this.flipName.value, Number(this.flipBit.value));
      } catch (error) {
        this.flipNote.textContent = `Not flipped: ${error.message || error}`;
      }
    });
    // Escape closes a form and gives the focus back to the button that opens it.
    for (const [form, open, close] of [[this.editForm, this.editButton, act.edit],
      [this.flipForm, this.flipButton, act.flip]]) {
      form.addEventListener('keydown', (event) => {
        if (event.key !== 'Escape' || form.hidden) return;
        event.preventDefault();
        event.stopPropagation();
        close();
        open.focus();
      });
    }
  }

  // The field's word as the program takes it, or its message beside the
  // field: false when it holds no word.
  checkField(input) {
    const { error } = typedWord(input.value, this.program);
    const note = this.editForm.querySelector(`#${input.id}-note`);
    note.textContent = error || '';
    note.hidden = !error;
    if (error) input.setAttribute('aria-invalid', 'true');
    else input.removeAttribute('aria-invalid');
    return !error;
  }

  // The speed chosen, said beside the slider and as its value text.
  showSpeed() {
    const text = speedText(this.seconds());
    this.speedValue.textContent = text;
    this.speed.setAttribute('aria-valuetext', text);
  }

  // The number of entries in the session, which the slider spans.
  showCount(count) {
    this.slider.max = String(count - 1);
  }

  // The entry shown: its line above the picture, and the slider at it,
  // whose value text names it ("step 2 of 3: block 2").
  showEntry(index, line, valueText) {
    this.slider.value = String(index);
    this.entryLabel.textContent = line;
    if (valueText) this.slider.setAttribute('aria-valuetext', valueText);
  }

  showOperation(line) {
    this.operationLabel.textContent = line;
  }

  showBits(on) {
    this.bitsButton.setAttribute('aria-pressed', String(on));
    this.bitsLegend.hidden = !on;
  }

  showPredict(on) {
    this.predictButton.setAttribute('aria-pressed', String(on));
  }

  showPlaying(on) {
    this.playButton.setAttribute('aria-pressed', String(on));
    this.playButton.textContent = on ? '❚❚ Pause' : '▶ Play';
  }

  showForms(editing, flipping) {
    this.editForm.hidden = !editing;
    this.flipForm.hidden = !flipping;
  }

  // Seconds per operation while playing, as chosen.
  seconds() {
    return SPEEDS[Number(this.speed.value)] ?? SPEEDS[FIRST_SPEED];
  }

  // The edit form's fields, every word the entry starts from as it is now
  // ({ name: word }); the flip form's words (not P, M chosen); the banner
  // over the student's own values.
  fillForms(words, student) {
    this.editNote.textContent = '';
    this.editForm.replaceChildren(...Object.entries(words).map(([name, value]) => {
      const input = element('input', { name, value, size: Math.max(9, value.length + 1), spellcheck: false,
        id: `picture-edit-${name}`, autocomplete: 'off' });
      const note = element('span', { className: 'picture-field-note', id: `picture-edit-${name}-note`, hidden: true });
      input.setAttribute('aria-describedby', note.id);
      input.addEventListener('input', () => {
        if (input.hasAttribute('aria-invalid')) this.checkField(input);
      });
      return element('label', { className: 'picture-field' }, [`${name} `, input, note]);
    }), element('button', { type: 'submit', textContent: 'Compute' }), this.editNote);
    this.flipName.replaceChildren(...Object.keys(words).filter((name) => name !== 'P')
      .map((name) => element('option', { value: name, textContent: name, selected: name === 'M' })));
    this.editBanner.hidden = !student;
    this.editBanner.replaceChildren('These are your values, computed by the program\'s own code; the terminal '
      + 'keeps the session\'s. ', element('button', { type: 'button', textContent: 'Back to the session\'s values',
      id: 'picture-back', onclick: this.back }));
  }

  // The edit form's field of word name, or nothing.
  field(name) {
    return name && this.editForm.querySelector(`input[name="${name}"]`);
  }
}
