// The words of a step or a prelude that the student may edit or flip, as
// the values hold them, and those words changed as asked: edited in
// hexadecimal, or with one bit flipped. picture_compute.js computes the step
// or prelude again from them. Pure: no DOM.
export const STEP_EDITABLE = ['X', 'Y', 'V', 'W', 'M', 'A', 'B', 'C', 'D'];

// The words of a prelude that can be changed: the key, or J1, K1 and P as
// typed.
export function preludeEditable(values) {
  return values.typed ? ['J1', 'K1', 'P'] : ['J', 'K'];
}

// The words that can be edited, as the values hold them now.
export function editableWords(kind, values) {
  if (kind === 'step') return Object.fromEntries(STEP_EDITABLE.map((name) => [name, values.inputs[name]]));
  return Object.fromEntries(preludeEditable(values).map((name) => [name, values.words[name]]));
}

const eight = (text) => text.trim().toUpperCase().padStart(8, '0');

// The words with the changes made ({ name: hexadecimal text }), each in
// eight upper-case digits; a name that is not one of the words or a text
// that is no word in hexadecimal is refused.
export function editedWords(kind, words, changes) {
  const edited = { ...words };
  for (const [name, value] of Object.entries(changes)) {
    if (!(name in edited) || !/^[0-9A-Fa-f]{1,8}$/.test(value.trim())) {
      throw new Error(`${name}: not a word of this ${kind} in hexadecimal: ${value}`);
    }
    edited[name] = eight(value);
  }
  return edited;
}

// A word with one bit flipped, in eight digits.
export function flipBit(hex, bit) {
  return ((parseInt(hex, 16) ^ (2 ** bit)) >>> 0).toString(16).toUpperCase().padStart(8, '0');
}

// The words with bit `bit` (0 to 31) of word `name` flipped.
export function flippedWords(words, name, bit) {
  if (!(name in words) || !(bit >= 0 && bit <= 31)) throw new Error(`no bit ${bit} of ${name} to flip`);
  return { ...words, [name]: flipBit(words[name], bit) };
}

// How many bits two words differ in, and which.
export function differingBits(a, b) {
  const x = (parseInt(a, 16) ^ parseInt(b, 16)) >>> 0;
  const bits = [];
  for (let bit = 0; bit < 32; bit += 1) if ((x >>> bit) & 1) bits.push(bit);
  return bits;
}
