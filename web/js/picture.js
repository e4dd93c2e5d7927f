// The picture beside the terminal: every prelude and main-loop step the
// program reports (the events maa:prelude and maa:step, whose details are
// the values it computed; maa:z adds Z = X xor Y to the step before it) is
// kept, the newest is drawn, a slider goes back to any of them, and
// Previous / Next / All step through the operations of the one shown.
// window.maaConsole.picture tells which is shown (and holds its SVG as
// drawn, the markup that the README's image is compared with). Many steps in a row (a
// long run of test 5) are drawn once, at the next frame.
import { drawStep, stepOperations } from './step_drawing.js';
import { drawPrelude, preludeOperations } from './prelude_drawing.js';
import { entryTitle } from './picture_titles.js';
import { STEP_INPUTS, STEP_RESULTS } from './step_values.js';
import { explainPrelude, explainStep, explainZ } from './picture_explain.js';
import { PRELUDE_CHAINS } from './prelude_drawing.js';

const STYLE = `
#picture { padding: 0.5rem; box-sizing: border-box; max-width: 44rem; }
#picture .picture-bar { display: flex; flex-wrap: wrap; gap: 0.4rem 0.8rem; align-items: center;
  margin-bottom: 0.4rem; }
#picture .picture-bar input[type=range] { flex: 1 1 100%; }
#picture .picture-entry { font-weight: 600; min-width: 12rem; }
#picture .picture-operation { flex: 1 1 100%; min-height: 1.3em; font-size: 0.95rem; }
#picture .picture-drawing svg { display: block; width: 100%; height: auto; }
#picture .picture-explain { margin: 0.3rem 0 0.5rem; padding: 0.4rem 0.6rem; border-left: 3px solid #c33;
  background: #fbf7ee; font-size: 0.95rem; min-height: 2.6em; }
#picture .picture-explain p { margin: 0.15rem 0; }
#picture .picture-explain pre { margin: 0.25rem 0 0; font-size: 0.9rem; white-space: pre-wrap; }
#picture [data-control][aria-pressed=true] { background: #fde6c8; }
#picture .picture-drawing .op, #picture .picture-drawing .result { cursor: pointer; }
@media (max-width: 60rem) { #picture { flex: 0 0 auto; padding: 0.2rem; max-width: none; } }
`;

const container = document.getElementById('picture');
const entries = [];
let shown = -1;        // index of the entry drawn
let operation = null;  // index into its operations, or null for all

const state = {
  count: 0, index: -1, kind: null, test: null, block: null, operation: null, svg: null,
  predict: false, playing: false,
  // The step's values as the page reads them from the program's messages.
  description: { inputs: STEP_INPUTS.map((v) => v.name), results: STEP_RESULTS.map((v) => ({ ...v })) },
};
if (!window.maaConsole) window.maaConsole = {};
window.maaConsole.picture = state;

function element(tag, props = {}, children = []) {
  const e = Object.assign(document.createElement(tag), props);
  for (const child of children) e.append(child);
  return e;
}

let bar, slider, entryLabel, operationLabel, drawing, explainBox, predictButton, playButton, speed;
let playTimer = null;

function build() {
  const style = element('style', { textContent: STYLE });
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
    predictButton, playButton, speed,
    operationLabel,
  ]);
  explainBox = element('div', { className: 'picture-explain', id: 'picture-explain' });
  explainBox.setAttribute('aria-live', 'polite');
  drawing = element('div', { className: 'picture-drawing' });
  drawing.addEventListener('click', (event) => pick(event.target));
  drawing.addEventListener('keydown', (event) => {
    if (event.key === 'Enter' || event.key === ' ') { pick(event.target); event.preventDefault(); }
  });
  drawing.addEventListener('mouseover', (event) => hover(event.target));
  drawing.addEventListener('mouseleave', () => explain(operation));
  container.replaceChildren(style, bar, explainBox, drawing);
}

function operationsOf(entry) {
  return entry.kind === 'step' ? stepOperations(entry.values) : preludeOperations(entry.values);
}

function show(index) {
  if (index < 0 || index >= entries.length) return;
  shown = index;
  operation = null;
  const entry = entries[index];
  const title = entryTitle(entry);
  const svg = entry.kind === 'step' ? drawStep(entry.values, title) : drawPrelude(entry.values, title);
  drawing.innerHTML = svg;
  for (const node of drawing.querySelectorAll('.op[data-op]')) node.setAttribute('tabindex', '0');
  slider.value = String(index);
  entryLabel.textContent = `${index + 1} of ${entries.length}: ${title}`;
  Object.assign(state, {
    count: entries.length, index, kind: entry.kind, test: entry.values.test,
    block: entry.kind === 'step' ? entry.values.block : null, svg,
  });
  focusOperation(null);
}

function focusOperation(n) {
  if (shown < 0) return;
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
  hideUnreached();
  explain(n);
}

// The explanation of operation n of the entry shown (null: none).
function explanationOf(n) {
  if (shown < 0 || n === null) return null;
  const entry = entries[shown];
  const op = operationsOf(entry)[n];
  if (entry.kind === 'prelude') return explainPrelude(entry.values, op.key, PRELUDE_CHAINS);
  return op.key === 'Z' ? explainZ(entry.values) : explainStep(entry.values, Number(op.key));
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

function hideUnreached() {
  const svg = drawing.querySelector('svg');
  for (const value of svg.querySelectorAll('[data-hidden]')) {
    value.textContent = value.dataset.shownValue;
    value.removeAttribute('data-hidden');
    const box = value.closest('.part');
    box.setAttribute('aria-label', box.getAttribute('aria-label').replace(/: \?$/, `: ${value.textContent}`));
  }
  if (!state.predict || entries[shown].kind !== 'step') return;
  const hidden = hiddenKeys();
  for (const value of svg.querySelectorAll('[data-step], [data-output]')) {
    const key = value.dataset.step || value.dataset.output;
    if (!hidden.has(key)) continue;
    value.dataset.shownValue = value.textContent;
    value.dataset.hidden = '';
    value.textContent = '?';
    const box = value.closest('.part');
    box.setAttribute('aria-label', box.getAttribute('aria-label').replace(/: [0-9A-F]+$/, ': ?'));
  }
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
    predict: false, playing: false });
  container.replaceChildren();
});
document.addEventListener('maa:step', (event) => add('step', event.detail));
document.addEventListener('maa:prelude', (event) => add('prelude', event.detail));
document.addEventListener('maa:z', (event) => addZ(event.detail));
