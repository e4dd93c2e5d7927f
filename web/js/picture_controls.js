// The picture's controls: the bar (the entry's line, the slider over the
// session's entries, Previous, Next and All, Bits, Predict, Play and its
// speed, the operation's line that screen readers announce, the bit view's
// legend, Edit and Flip a bit), the edit and flip forms and the banner over
// the student's own values. Each control tells its action; the show…
// methods put the picture's state on them.
import { element } from './dom_element.js';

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
  // clearFlip(), back() }.
  constructor(act) {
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
    this.speed = element('input', { type: 'range', min: 0.3, max: 4, step: 0.1, value: 1.5, id: 'picture-speed' });
    this.speed.dataset.control = 'speed';
    this.speed.setAttribute('aria-label', 'Seconds per operation while playing');
    this.speed.style.flex = '0 0 6rem';
    this.speed.addEventListener('input', act.speed);
    this.bar = element('div', { className: 'picture-bar' }, [
      this.entryLabel, this.slider,
      button('◀ Previous', 'picture-previous', act.previous),
      button('Next ▶', 'picture-next', act.next),
      button('All', 'picture-all', act.all),
      this.bitsButton, this.predictButton, this.playButton, this.speed,
      this.operationLabel, this.bitsLegend,
    ]);
    const editButton = button('Edit', 'picture-edit', act.edit);
    editButton.dataset.control = 'edit';
    editButton.title = 'Change the words this step or prelude starts from (or double-click one); '
      + 'the program computes it again';
    const flipButton = button('Flip a bit', 'picture-flip', act.flip);
    flipButton.dataset.control = 'flip';
    flipButton.title = 'Flip one bit of an input and see how many bits of every word change';
    this.bar.append(editButton, flipButton);

    this.editForm = element('form', { className: 'picture-edit', id: 'picture-edit-form', hidden: true });
    this.editForm.addEventListener('submit', (event) => {
      event.preventDefault();
      act.compute(Object.fromEntries([...this.editForm.querySelectorAll('input')].map((i) => [i.name, i.value])));
    });
    this.editBanner = element('div', { className: 'picture-student', id: 'picture-student', hidden: true });
    this.back = act.back;
    this.flipForm = element('form', { className: 'picture-edit', id: 'picture-flip-form', hidden: true });
    this.flipName = element('select', { id: 'picture-flip-name' });
    this.flipName.setAttribute('aria-label', 'The word whose bit is flipped');
    this.flipBit = element('input', { type: 'number', min: 0, max: 31, value: 0, id: 'picture-flip-bit' });
    this.flipBit.setAttribute('aria-label', 'The bit flipped, 0 to 31');
    this.flipForm.append('Flip bit ', this.flipBit, ' of ', this.flipName, ' ',
      element('button', { type: 'submit', textContent: 'Flip' }),
      element('button', { type: 'button', textContent: 'Clear', id: 'picture-flip-clear', onclick: act.clearFlip }));
    this.flipForm.addEventListener('submit', (event) => {
      event.preventDefault();
      act.flipBit(this.flipName.value, Number(this.flipBit.value));
    });
  }

  // The number of entries in the session, which the slider spans.
  showCount(count) {
    this.slider.max = String(count - 1);
  }

  showEntry(index, line) {
    this.slider.value = String(index);
    this.entryLabel.textContent = line;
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
    return Number(this.speed.value);
  }

  // The edit form's fields, every word the entry starts from as it is now
  // ({ name: word }); the flip form's words (not P, M chosen); the banner
  // over the student's own values.
  fillForms(words, student) {
    this.editForm.replaceChildren(...Object.entries(words).map(([name, value]) => {
      const input = element('input', { name, value, size: 9, maxLength: 8, pattern: '[0-9A-Fa-f]{1,8}',
        spellcheck: false, id: `picture-edit-${name}` });
      return element('label', { className: 'picture-field' }, [`${name} `, input]);
    }), element('button', { type: 'submit', textContent: 'Compute' }));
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
