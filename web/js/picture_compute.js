// A step or a prelude computed again from words that the student gives, by
// the program's own code: the program's compute module (NAME_compute.js, its
// core or its procedures built apart from the program, which is busy in its
// worker), loaded the first time a word is edited. It returns the values as
// the session's messages carry them, so that the same drawing shows them.
import { STEP_EDITABLE } from './picture_edit.js';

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

// The step again from the inputs given (every input by name), as values
// the drawing takes, with Z where the step had one.
export async function computeStep(values, inputs) {
  const module = await computer();
  const args = [values.test, ...STEP_EDITABLE.map((name) => word(inputs[name]))];
  const sent = JSON.parse(module.ccall('maa_compute_step', 'string', Array(10).fill('number'), args));
  const step = { ...sent.step, block: values.block, test: values.test };
  if (values.z !== undefined && values.z !== null) step.z = sent.z.z;
  return step;
}

// The prelude again from the words given (by the names preludeEditable gives).
export async function computePrelude(values, words) {
  const module = await computer();
  const typed = values.typed ? 1 : 0;
  const args = typed ? [values.test, word(words.J1), word(words.K1), 1, word(words.P)]
    : [values.test, word(words.J), word(words.K), 0, 0];
  const sent = JSON.parse(module.ccall('maa_compute_prelude', 'string', Array(5).fill('number'), args));
  return sent.prelude;
}

export function recompute(kind, values, words) {
  return kind === 'step' ? computeStep(values, words) : computePrelude(values, words);
}
