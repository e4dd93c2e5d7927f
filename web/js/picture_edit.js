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

const WORD = /^[0-9A-F]{8}$/;

// Whether a text is a word as the programs send one: eight upper-case
// hexadecimal digits (quorrel's cells that are not bytes are none).
export const isWord = (hex) => WORD.test(hex);

// The cells of a word, most significant first: a word's four bytes, or the
// cells quorrel shows ("2CB 2ED 30F 12"): each group a cell in hexadecimal,
// a 0 in front of one below 16, and a negative one as its 16-bit (or 32-bit)
// two's complement after that 0. null for any other text.
export function wordCells(text) {
  if (WORD.test(text)) return [0, 2, 4, 6].map((i) => parseInt(text.slice(i, i + 2), 16));
  const groups = String(text).trim().split(/ +/);
  if (groups.length !== 4) return null;
  const cells = groups.map(cellOfGroup);
  return cells.every((c) => c !== null) ? cells : null;
}

function cellOfGroup(group) {
  if (!/^[0-9A-F]{2,9}$/.test(group)) return null;
  const value = parseInt(group, 16);
  if (group[0] !== '0') return group.length <= 8 ? value : null;
  return { 2: value, 5: value - 0x10000, 9: value - 0x100000000 }[group.length] ?? null;
}

// Cells as quorrel shows a word: eight digits when every cell is a byte,
// else each cell's group.
export function cellsText(cells) {
  if (cells.every((c) => c >= 0 && c <= 255)) {
    return cells.map((c) => c.toString(16).toUpperCase().padStart(2, '0')).join('');
  }
  const hex = (c) => (c < 0 && c >= -32768 ? c & 0xFFFF : c >>> 0).toString(16).toUpperCase();
  return cells.map((c) => (c < 16 ? '0' : '') + hex(c)).join(' ');
}

// The cells quorrel takes from a typed reply: padded in front with 0 to
// eight characters, only the first eight kept, each pair a cell of 16 times
// the first character's value and the second's, a character being worth its
// code − 48, less 7 above 9 (so a lower-case a counts 42).
export function quorrelCells(typed) {
  const text = typed.padStart(8, '0').slice(0, 8);
  const worth = (ch) => {
    const digit = ch.charCodeAt(0) - 48;
    return digit > 9 ? digit - 7 : digit;
  };
  return [0, 2, 4, 6].map((i) => 16 * worth(text[i]) + worth(text[i + 1]));
}

// A word typed into an edit field as the program takes it: vantrel reads
// hexadecimal of any length and keeps its low 32 bits; quorrel takes the
// first eight characters, lower-case ones as the cells it makes of them,
// and also the cells it shows. { word } in the form the picture's values
// hold, or { error } for an empty field or a text that is no word.
export function typedWord(text, program = 'vantrel') {
  const typed = String(text).trim();
  if (typed === '') return { error: 'Type a word in hexadecimal: 0 to 9 and A to F.' };
  if (program === 'quorrel' && / /.test(typed)) {
    const shown = wordCells(typed.toUpperCase());
    if (shown) return { word: cellsText(shown) };
    return { error: `"${typed}" is not four cells as quorrel shows them, such as 2CB 2ED 30F 12.` };
  }
  if (!/^[0-9A-Fa-f]+$/.test(typed)) {
    return { error: `"${typed}" is no word in hexadecimal: only 0 to 9 and A to F (or a to f) are digits.` };
  }
  if (program === 'quorrel') return { word: cellsText(quorrelCells(typed)) };
  return { word: typed.slice(-8).toUpperCase().padStart(8, '0') };
}

// The words with the changes made ({ name: typed text }), each as the
// program takes it (typedWord); a name that is not one of the words or a
// text that is no word is refused.
export function editedWords(kind, words, changes, program = 'vantrel') {
  const edited = { ...words };
  for (const [name, value] of Object.entries(changes)) {
    const taken = name in edited ? typedWord(value, program) : { error: 'no such word' };
    if (taken.error) {
      const error = new Error(`${name}: not a word of this ${kind} in hexadecimal: ${value}`);
      error.field = name;
      error.reason = taken.error;
      throw error;
    }
    edited[name] = taken.word;
  }
  return edited;
}

// A word with one bit flipped: in eight digits, or for quorrel's cells bit
// b % 8 of cell b / 8 (from the least significant cell), shown as cells.
export function flipBit(hex, bit) {
  const cells = WORD.test(hex) ? null : wordCells(hex);
  if (cells) {
    cells[3 - Math.floor(bit / 8)] ^= 1 << (bit % 8);
    return cellsText(cells);
  }
  return ((parseInt(hex, 16) ^ (2 ** bit)) >>> 0).toString(16).toUpperCase().padStart(8, '0');
}

// The words with bit `bit` (0 to 31) of word `name` flipped.
export function flippedWords(words, name, bit) {
  if (!(name in words) || !(bit >= 0 && bit <= 31)) throw new Error(`no bit ${bit} of ${name} to flip`);
  return { ...words, [name]: flipBit(words[name], bit) };
}

// How many bits two words differ in, and which (bit 0 up). Where either is
// quorrel's cells, the bits of each cell that differ, counted as bit
// 8·k + j of cell k (from the least significant); identical cells give none.
export function differingBits(a, b) {
  if (!WORD.test(a) || !WORD.test(b)) {
    const [ca, cb] = [wordCells(a), wordCells(b)];
    if (!ca || !cb) return a === b ? [] : [...Array(32).keys()];
    const bits = [];
    for (let k = 0; k < 4; k += 1) {
      const x = (ca[3 - k] ^ cb[3 - k]) >>> 0;
      for (let j = 0; j < 32; j += 1) if ((x >>> j) & 1) bits.push(8 * k + j);
    }
    return bits.sort((p, q) => p - q);
  }
  const x = (parseInt(a, 16) ^ parseInt(b, 16)) >>> 0;
  const bits = [];
  for (let bit = 0; bit < 32; bit += 1) if ((x >>> bit) & 1) bits.push(bit);
  return bits;
}
