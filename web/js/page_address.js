// The page's address says what it shows and opens it again:
// #example=table4&step=1&op=7 replays Table 4's example, shows the
// picture's step 1 (the slider's number) and lights operation 7 (1 to 12,
// Z, or a prelude's operation such as J1_4, as the picture names it). A run
// that was typed or replayed from a file carries its session instead
// (session=, the lines as the program reads them from a file), replayed in
// a fresh tab. The modes and the student's work follow: bits=1, predict=1,
// present=1 (presentation mode),
// edit=X:0000000F,M:80000000 (the words edited in the entry shown) and
// flip=M:31 (a bit flipped). #exercise=12345 (with &kind=prelude for a
// prelude) opens the exercise drawn from that seed, in predict mode. The
// address follows the picture as the student steps through it.
import { preludeOperations } from './prelude_drawing.js';
import { parseSeed } from './picture_exercise.js';

// The longest session a link carries, in characters; a longer run's link
// opens the page afresh.
export const LINK_SESSION_LIMIT = 4000;

const PRELUDE_KEYS = new Set(preludeOperations({ typed: false }).map((op) => op.key));
const WORD_NAME = /^[A-Z][A-Z0-9]{0,2}$/;
const WORD = /^[0-9A-Fa-f]{1,8}$/;

function operationOf(op) {
  if (/^([1-9]|1[0-2])$/.test(op || '')) return Number(op);
  if (op === 'Z' || op === 'z') return 'Z';
  return PRELUDE_KEYS.has(op) ? op : null;
}

// "X:0000000F,M:80000000": each name a word's, each word in hexadecimal;
// anything else is left out.
function editsOf(text) {
  const edits = {};
  for (const pair of (text || '').split(',')) {
    const [name, word, extra] = pair.split(':');
    if (extra === undefined && WORD_NAME.test(name || '') && WORD.test(word || '')) edits[name] = word.toUpperCase();
  }
  return edits;
}

function flipOf(text) {
  const found = /^([A-Z][A-Z0-9]{0,2}):([0-9]|[12][0-9]|3[01])$/.exec(text || '');
  return found ? { name: found[1], bit: Number(found[2]) } : null;
}

export function parseAddress(hash) {
  const params = new URLSearchParams(hash.replace(/^#/, ''));
  const table = /^table([1-9][0-9]*)$/.exec(params.get('example') || '');
  const step = /^[1-9][0-9]*$/.test(params.get('step') || '') ? Number(params.get('step')) : null;
  const session = params.get('session');
  return {
    table: table ? Number(table[1]) : null,
    session: !table && session !== null && session.length <= LINK_SESSION_LIMIT ? session : null,
    step,
    operation: operationOf(params.get('op')),
    bits: params.get('bits') === '1',
    predict: params.get('predict') === '1',
    present: params.get('present') === '1',
    edits: editsOf(params.get('edit')),
    flip: flipOf(params.get('flip')),
    exercise: parseSeed(params.get('exercise')),
    kind: params.get('kind') === 'prelude' ? 'prelude' : 'step',
  };
}

export function addressOf({ table, session = null, step, operation, bits = false, predict = false, edits = {},
  flip = null, exercise = null, kind = 'step', present = false }) {
  const params = new URLSearchParams();
  if (exercise !== null) {
    params.set('exercise', String(exercise));
    if (kind === 'prelude') params.set('kind', 'prelude');
  } else if (table !== null) params.set('example', `table${table}`);
  else if (session && session.length <= LINK_SESSION_LIMIT) params.set('session', session);
  if (step !== null) params.set('step', String(step));
  if (operation !== null && operation !== undefined) params.set('op', String(operation));
  if (bits) params.set('bits', '1');
  if (predict) params.set('predict', '1');
  if (present) params.set('present', '1');
  const edited = Object.entries(edits || {});
  if (edited.length) params.set('edit', edited.map(([name, word]) => `${name}:${word}`).join(','));
  if (flip) params.set('flip', `${flip.name}:${flip.bit}`);
  const text = params.toString();
  return text ? `#${text}` : '';
}

const picture = () => (window.maaConsole && window.maaConsole.picture) || null;

function waitFor(check, timeoutMs) {
  return new Promise((resolve) => {
    const end = performance.now() + timeoutMs;
    const poll = () => {
      const value = check();
      if (value || performance.now() > end) resolve(value);
      else setTimeout(poll, 20);
    };
    poll();
  });
}

// Shows step (1-based), the student's edits and flipped bit, the modes, and
// lights operation, by the picture's own controls and hooks.
async function showInPicture(wanted) {
  const state = await waitFor(() => { const p = picture(); return p && p.count > 0 && p; }, 10000);
  if (!state) return;
  const slider = document.getElementById('picture-slider');
  if (wanted.step !== null && slider) {
    slider.value = String(Math.min(wanted.step, state.count) - 1);
    slider.dispatchEvent(new Event('input'));
  }
  try {
    for (const [name, word] of Object.entries(wanted.edits)) await state.edit(name, word);
    if (wanted.flip) await state.flip(wanted.flip.name, wanted.flip.bit);
  } catch {
    // A word this entry does not start from: the entry is shown as it is.
  }
  if (wanted.bits !== state.bits) document.getElementById('picture-bits')?.click();
  if (wanted.predict !== state.predict) document.getElementById('picture-predict')?.click();
  if (wanted.present !== state.present) document.getElementById('picture-present')?.click();
  if (wanted.operation === null) return;
  const next = document.getElementById('picture-next');
  if (!wanted.predict) document.getElementById('picture-all')?.click();
  for (let i = 0; next && i < 32 && String(state.operation) !== String(wanted.operation); i += 1) next.click();
}

// examples.replayExample(table) replays an example, examples.replaySession(text)
// a session; program tells when it ends.
export function setUpAddress({ program, replayExample, replaySession }) {
  let table = null;
  let following = false;

  const address = () => {
    const p = picture();
    const shown = p && p.index >= 0;
    return addressOf({
      table,
      session: table === null ? program.sessionText() : null,
      step: shown ? p.index + 1 : null,
      operation: shown ? p.operation : null,
      bits: Boolean(p && p.bits),
      predict: Boolean(p && p.predict),
      present: Boolean(p && p.present),
      edits: shown ? p.edits : {},
      flip: shown ? p.flipped : null,
      exercise: shown && p.exercise ? p.exercise.seed : null,
      kind: shown && p.exercise ? p.exercise.kind : 'step',
    });
  };
  const follow = () => {
    if (!following) return;
    const wanted = address();
    if (wanted !== location.hash && !(wanted === '' && location.hash === '')) {
      history.replaceState(null, '', wanted || location.pathname + location.search);
    }
  };
  const container = document.getElementById('picture');
  new MutationObserver(follow).observe(container, { subtree: true, childList: true, attributes: true,
                                                    attributeFilter: ['class', 'value'] });
  container.addEventListener('input', () => setTimeout(follow, 0));
  container.addEventListener('click', () => setTimeout(follow, 0));
  container.addEventListener('submit', () => setTimeout(follow, 0));

  const open = async () => {
    const wanted = parseAddress(location.hash);
    if (wanted.exercise !== null) {
      following = false;
      window.maaConsole.loadPicture?.();  // the picture's modules, if not loaded yet
      // Once the program waits or has ended: its start, which begins a new session, is past.
      const state = await waitFor(() => { const p = picture(); return (program.waiting || program.status !== null) && p; },
        60000);
      if (state) {
        await state.openExercise(wanted.exercise, wanted.kind);
        await showInPicture({ ...wanted, step: null, edits: {}, flip: null, predict: true });
      }
      following = true;
      follow();
      return;
    }
    if ((wanted.table === null || wanted.table > 6) && wanted.session === null) {
      following = true;
      return;
    }
    following = false;
    if (wanted.table !== null && wanted.table <= 6) await replayExample(wanted.table);
    else replaySession(wanted.session);
    await waitFor(() => program.status !== null, 60000);
    await showInPicture(wanted);
    following = true;
    follow();
  };
  window.addEventListener('hashchange', () => {
    const wanted = parseAddress(location.hash);
    const shown = picture() && picture().exercise;
    const same = shown && shown.seed === wanted.exercise && shown.kind === wanted.kind;
    if ((wanted.table !== null && wanted.table !== table) || (wanted.exercise !== null && !same)) open();
  });

  return {
    replayed(chosen) {
      table = chosen;
      follow();
    },
    // The link of what the page shows now: the run's session as it stands.
    link: () => {
      follow();
      return location.href;
    },
    open,
  };
}
