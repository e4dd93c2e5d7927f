// The drawing of the entry shown and what is said beside it, as the
// picture's state (picture_state.js) has it: the SVG with the parts of the
// operation lit, every value as the modes say (hidden in predict mode, the
// bits a flip changed, binary digits in the bit view), the bit table's rows,
// the explanation, the note on quorrel's cells and the plot of a flip.
import { element } from './dom_element.js';
import { bitLines, bitRowParts, markedBits } from './picture_bits.js';
import { differingBits } from './picture_edit.js';
import { flippedValue } from './picture_state.js';
import { operationName } from './picture_titles.js';

const SELECT_TEXT = 'Select an operation (click it, or Tab to it and press Enter) to see what it does with these words.';

// One word's row of the bit table, from its parts (picture_bits.js).
function bitRow(parts) {
  const row = element('div', { className: 'bit-row' });
  row.dataset.word = parts.word;
  const label = element('span', { className: 'bit-name', textContent: parts.word, title: parts.word });
  const digits = element('span', { className: 'bit-digits' });
  if (parts.hidden) row.dataset.hidden = '';
  if (parts.halves) {
    row.dataset.hex = parts.hex;
    for (const pieces of parts.halves) {
      const half = element('span', { className: 'bit-half' });
      for (const p of pieces) {
        if (p === ' ' || !p.mark) {
          half.append(p === ' ' ? p : p.digit);
          continue;
        }
        const b = element('span', { className: `bit ${p.mark}`, textContent: p.digit });
        b.dataset.mark = p.mark;
        b.dataset.bit = String(p.bit);
        half.append(b);
      }
      digits.append(half);
    }
  } else {
    digits.textContent = parts.text;
  }
  row.append(label, digits);
  return row;
}

// The prelude operation that makes a box's word: a result's is the first
// it lights, a copy's the one that made the H word it repeats (named as
// that word); the key's words are made by none.
function preludeKey(box) {
  if (box.classList.contains('result')) return (box.getAttribute('data-ops') || '').split(' ')[0];
  if (box.classList.contains('copy')) return box.querySelector('.caption').textContent;
  return undefined;
}

// The key of the operation that makes the word of a value element.
function valueKey(kind, value) {
  return kind === 'step' ? value.dataset.step || value.dataset.output : preludeKey(value.closest('.part'));
}

export class PictureView {
  // on: { pick(target), hover(target), open(target), leave() }: a part of
  // the drawing clicked (or Enter or Space on it), pointed at, double-clicked,
  // and the pointer gone from the drawing.
  constructor(on) {
    this.words = new WeakMap();  // each value element's word as drawn (wordOf)
    this.explainBox = element('div', { className: 'picture-explain', id: 'picture-explain' });
    this.explainBox.setAttribute('aria-live', 'polite');
    this.drawing = element('div', { className: 'picture-drawing' });
    this.drawing.addEventListener('click', (event) => on.pick(event.target));
    this.drawing.addEventListener('keydown', (event) => {
      if (event.key === 'Enter' || event.key === ' ') {
        on.pick(event.target);
        event.preventDefault();
      }
    });
    this.drawing.addEventListener('mouseover', (event) => on.hover(event.target));
    this.drawing.addEventListener('dblclick', (event) => on.open(event.target));
    this.drawing.addEventListener('mouseleave', () => on.leave());
    this.plot = element('div', { className: 'picture-plot-box', id: 'picture-plot' });
    this.cellsNote = element('div', { className: 'picture-student', id: 'picture-cells-note', hidden: true });
    this.bitTable = element('div', { className: 'picture-bit-table', id: 'picture-bit-table', hidden: true });
    this.bitTable.setAttribute('aria-label', 'The words of the operation selected in binary');
  }

  svg() {
    return this.drawing.querySelector('svg');
  }

  // A new drawing, its operations reached with Tab (in their order: the
  // drawing lists them so), each a button named by render().
  draw(svg) {
    this.drawing.innerHTML = svg;
    for (const node of this.drawing.querySelectorAll('.op[data-op]')) {
      node.setAttribute('tabindex', '0');
      node.setAttribute('role', 'button');
    }
  }

  // The value of operation key's result as drawn (its hexadecimal digits,
  // also in the bit view), or undefined.
  resultOf(key) {
    const svg = this.svg();
    const value = svg.querySelector(`.value[data-step="${key}"]`) || svg.querySelector(`.value[data-output="${key}"]`)
      || svg.querySelector(`.value[data-prelude="${key}"]`);
    return value ? value.dataset.hex || value.textContent : undefined;
  }

  // Lights the parts of operation key, the rest faded; none (null) shows
  // every part as it is.
  light(key) {
    const svg = this.svg();
    svg.classList.toggle('focused', key !== null);
    for (const part of svg.querySelectorAll('.lit')) part.classList.remove('lit');
    for (const node of svg.querySelectorAll('.op[aria-current]')) node.removeAttribute('aria-current');
    if (key !== null) svg.querySelector(`.op[data-op="${key}"]`)?.setAttribute('aria-current', 'true');
    if (key !== null) this.lightAlso([key]);
  }

  lightAlso(keys) {
    const svg = this.svg();
    for (const key of keys) for (const part of svg.querySelectorAll(`[data-ops~="${key}"]`)) part.classList.add('lit');
  }

  // The operation key of the part of the drawing at target: a node by its
  // number, a result box by its own; null off the parts.
  partKey(target) {
    const part = target.closest && target.closest('.part');
    if (!part) return null;
    return part.dataset.op !== undefined ? part.dataset.op : (part.getAttribute('data-ops') || '').split(' ')[0];
  }

  // The name of the word whose box is at target (as data-input or
  // data-prelude names it), or nothing.
  wordAt(target) {
    const value = target.closest && target.closest('.part')?.querySelector('.value');
    return value && (value.dataset.input || value.dataset.prelude);
  }

  // Every value as the modes say: "?" (data-hidden) for a result that
  // predict mode hides, else its eight hexadecimal digits or, in the bit
  // view, its 32 binary digits in groups of 8 on two lines, with the bits
  // its operation moved, forced or changed marked; with a flip, how many
  // bits differ on every box. The bit view also lists the words of the
  // operation lit (every word when none is) in its own, larger rows.
  render(model) {
    const svg = this.svg();
    const entry = model.entry;
    const hidden = model.hiddenKeys();
    const rows = [];
    const listed = (box) => model.operation === null || box.classList.contains('lit');
    this.hideText(svg, hidden);
    for (const value of svg.querySelectorAll('.value')) {
      const { hex, inner } = this.wordOf(value);
      const box = value.closest('.part');
      const key = valueKey(entry.kind, value);
      const label = box.getAttribute('aria-label').replace(/: [^:]*$/, '');
      value.removeAttribute('data-hidden');
      value.classList.remove('bits');
      if (key !== undefined && hidden.has(key)) {
        // Nothing of a hidden word is left in the page: no digits, no data-hex, no inner words.
        value.dataset.hidden = '';
        value.removeAttribute('data-hex');
        value.removeAttribute('data-inner');
        value.textContent = '?';
        box.querySelector('.flip-count')?.remove();
        box.setAttribute('aria-label', `${label}: ?`);
        if (model.bits && listed(box)) rows.push(bitRow(bitRowParts(label, hex, new Map(), true)));
        continue;
      }
      value.dataset.hex = hex;
      if (inner !== null) value.setAttribute('data-inner', inner);
      box.setAttribute('aria-label', `${label}: ${hex}`);
      const other = entry.flipped ? flippedValue(entry.flipped.values, value.dataset) : undefined;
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
      if (!model.bits || !/^[0-9A-F]{8}$/.test(hex)) {
        value.textContent = hex;
        if (model.bits && listed(box)) rows.push(bitRow(bitRowParts(label, hex, new Map(), false)));
        continue;
      }
      value.classList.add('bits');
      const marks = entry.kind === 'step' ? markedBits(model.valuesOf(entry), value.dataset) : new Map();
      for (const bit of flips || []) marks.set(bit, 'flipped');
      value.innerHTML = bitLines(hex, marks, value.getAttribute('x'));
      if (listed(box)) rows.push(bitRow(bitRowParts(label, hex, marks, false)));
    }
    this.bitTable.replaceChildren(...rows);
    this.bitTable.hidden = !model.bits;
    for (const op of model.operations()) {
      const node = svg.querySelector(`.op[data-op="${op.key}"]`);
      if (node) node.setAttribute('aria-label', operationName(op, hidden.has(op.key) ? '?' : this.resultOf(op.key)));
    }
  }

  // A value's word as drawn first (its digits and inner words), kept apart
  // from the element so that predict mode can take them out of it.
  wordOf(value) {
    if (!this.words.has(value)) {
      this.words.set(value, { hex: value.dataset.hex ?? value.textContent, inner: value.getAttribute('data-inner') });
    }
    return this.words.get(value);
  }

  // In predict mode the drawing's text alternative (which lists every word)
  // says only that words are hidden, and the inner words written beside a
  // product whose result is hidden are taken out; both come back with it.
  hideText(svg, hidden) {
    const desc = svg.querySelector('desc');
    const parts = [...svg.querySelectorAll('.fold .fold-line')];
    for (const node of desc ? [desc, ...parts] : parts) {
      if (!this.words.has(node)) this.words.set(node, { text: node.textContent });
    }
    if (desc) {
      desc.textContent = hidden.size ? 'Predict mode: the words not yet reached are hidden, each drawn as "?".'
        : this.words.get(desc).text;
    }
    for (const line of parts) {
      const key = (line.closest('.fold').getAttribute('data-ops') || '').split(' ')[0];
      line.textContent = hidden.has(key) ? '' : this.words.get(line).text;
    }
  }

  // The first word drawn that operation key makes: { name, hex } (name as
  // its box is named), or null. Predict mode's answer is checked against it.
  wordMadeBy(kind, key) {
    const svg = this.svg();
    for (const value of svg ? svg.querySelectorAll('.value') : []) {
      if (valueKey(kind, value) !== key) continue;
      const name = value.closest('.part').getAttribute('aria-label').replace(/: [^:]*$/, '');
      return { name, hex: this.wordOf(value).hex };
    }
    return null;
  }

  // What the operation does ({ sentences, lines }), or, where there is
  // nothing to say (no operation, or its result hidden), the line that
  // asks to select one (with none selected) or nothing.
  explain(text, none) {
    if (!text) {
      this.explainBox.replaceChildren(element('p', { textContent: none ? SELECT_TEXT : '' }));
      return;
    }
    this.explainBox.replaceChildren(...text.sentences.filter(Boolean).map((t) => element('p', { textContent: t })),
      element('pre', { textContent: text.lines.join('\n') }));
  }

  // The note on quorrel's cells (picture_explain.js), hidden when null.
  noteCells(text) {
    this.cellsNote.hidden = text === null;
    if (text !== null) this.cellsNote.textContent = text;
  }

  clearPlot() {
    this.plot.replaceChildren();
  }

  showPlot(caption, svg) {
    this.plot.replaceChildren(element('p', { className: 'picture-plot-caption', textContent: caption }));
    this.plot.insertAdjacentHTML('beforeend', svg);
  }
}
