// A step or a prelude computed again from words that the student gives, by
// the program's own code: the program's compute module (NAME_compute.js, its
// core or its procedures built apart from the program, which is busy in its
// worker), loaded the first time a word is edited. It returns the values as
// the session's messages carry them, so that the same drawing shows them.
import { STEP_EDITABLE, isWord, wordCells } from './picture_edit.js';

let loading = null;

function programName() {
  return location.pathname.split('/').pop().replace(/\.html$/, '');
}

function computer() {
  if (!loading) {
    loading = new Promise((resolve, reject) => {
      const script = document.createElement('script');
      script.src = `${programName()}_compute.js`;
      script.onload = () => window.createCompute().then(resolve, reject);
      script.onerror = () => reject(new Error(`${script.src} did not load`));
      document.head.append(script);
    });
  }
  return loading;
}

const word = (hex) => parseInt(hex, 16) | 0;  // the module takes 32-bit integers
// Words given as quorrel's cells: every cell in decimal, each word's most
// significant first, for the module's *_cells functions.
const cellList = (texts) => texts.map((text) => {
  const cells = wordCells(text);
  if (!cells) throw new Error(`not a word or four cells: ${text}`);
  return cells.join(' ');
}).join(' ');

function answer(text) {
  const sent = JSON.parse(text);
  if (!sent.step && !sent.prelude) throw new Error('the program took no such words');
  return sent;
}

// The step again from the inputs given (every input by name), as values
// the drawing takes, with Z where the step had one. Words that are cells
// (quorrel's from a lower-case text) go to the module as cells.
export async function computeStep(values, inputs) {
  const module = await computer();
  const given = STEP_EDITABLE.map((name) => inputs[name]);
  const sent = given.every(isWord)
    ? answer(module.ccall('maa_compute_step', 'string', Array(10).fill('number'), [values.test, ...given.map(word)]))
    : answer(module.ccall('maa_compute_step_cells', 'string', ['number', 'string'], [values.test, cellList(given)]));
  const step = { ...sent.step, block: values.block, test: values.test };
  if (values.z !== undefined && values.z !== null) step.z = sent.z.z;
  return step;
}

// The prelude again from the words given (by the names preludeEditable gives).
export async function computePrelude(values, words) {
  const module = await computer();
  const typed = values.typed ? 1 : 0;
  const [j, k] = typed ? [words.J1, words.K1] : [words.J, words.K];
  const p = typed ? word(words.P) : 0;
  const sent = isWord(j) && isWord(k)
    ? answer(module.ccall('maa_compute_prelude', 'string', Array(5).fill('number'), [values.test, word(j), word(k), typed, p]))
    : answer(module.ccall('maa_compute_prelude_cells', 'string', ['number', 'string', 'number', 'number'],
      [values.test, cellList([j, k]), typed, p]));
  return sent.prelude;
}

export function recompute(kind, values, words) {
  return kind === 'step' ? computeStep(values, words) : computePrelude(values, words);
}
