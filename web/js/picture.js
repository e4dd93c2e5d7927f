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

const STYLE = `
#picture { padding: 0.5rem; box-sizing: border-box; max-width: 44rem; }
#picture .picture-bar { display: flex; flex-wrap: wrap; gap: 0.4rem 0.8rem; align-items: center;
  margin-bottom: 0.4rem; }
#picture .picture-bar input[type=range] { flex: 1 1 100%; }
#picture .picture-entry { font-weight: 600; min-width: 12rem; }
#picture .picture-operation { flex: 1 1 100%; min-height: 1.3em; font-size: 0.95rem; }
#picture .picture-drawing svg { display: block; width: 100%; height: auto; }
@media (max-width: 60rem) { #picture { flex: 0 0 auto; padding: 0.2rem; max-width: none; } }
`;

const container = document.getElementById('picture');
const entries = [];
let shown = -1;        // index of the entry drawn
let operation = null;  // index into its operations, or null for all

const state = {
  count: 0, index: -1, kind: null, test: null, block: null, operation: null, svg: null,
};
if (!window.maaConsole) window.maaConsole = {};
window.maaConsole.picture = state;

function element(tag, props = {}, children = []) {
  const e = Object.assign(document.createElement(tag), props);
  for (const child of children) e.append(child);
  return e;
}

let bar, slider, entryLabel, operationLabel, drawing;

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
  bar = element('div', { className: 'picture-bar' }, [
    entryLabel, slider,
    button('◀ Previous', 'picture-previous', () => moveOperation(-1)),
    button('Next ▶', 'picture-next', () => moveOperation(1)),
    button('All', 'picture-all', () => focusOperation(null)),
    operationLabel,
  ]);
  drawing = element('div', { className: 'picture-drawing' });
  container.replaceChildren(style, bar, drawing);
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
    return;
  }
  const op = ops[n];
  for (const part of svg.querySelectorAll(`[data-ops~="${op.key}"]`)) part.classList.add('lit');
  operationLabel.textContent = `Operation ${n + 1} of ${ops.length}: ${op.label}`;
  state.operation = op.key;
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
  Object.assign(state, { count: 0, index: -1, kind: null, test: null, block: null, operation: null, svg: null });
  container.replaceChildren();
});
document.addEventListener('maa:step', (event) => add('step', event.detail));
document.addEventListener('maa:prelude', (event) => add('prelude', event.detail));
document.addEventListener('maa:z', (event) => addZ(event.detail));
