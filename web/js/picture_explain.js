// What each operation of the picture does, in a sentence or two, and its
// computation with the words the program sent for this step or prelude.
// Every value shown is one the program computed; the page only names the
// bits of a constant that it shows.
import { STEP_RESULTS, operandOf, resultOf } from './step_values.js';
import { PRELUDE_CHAINS } from './prelude_drawing.js';

// The bit numbers (31 to 0) that are 1 in a word, or 0 when `ones` is false.
function bitsOf(word, ones = true) {
  const value = parseInt(word, 16);
  const bits = [];
  for (let bit = 31; bit >= 0; bit -= 1) if (((value >>> bit) & 1) === (ones ? 1 : 0)) bits.push(bit);
  return bits;
}

function bitList(bits) {
  if (bits.length === 0) return 'no bit';
  if (bits.length > 12) return `${bits.length} bits`;
  return `bit${bits.length > 1 ? 's' : ''} ${bits.join(', ')}`;
}

const PURPOSE = {
  1: 'V changes every step, so that the same block gives a different E each time.',
  2: 'E mixes W, which the key made, into the step.',
  3: 'The block enters X.',
  4: 'The block enters Y.',
  5: 'F, the multiplier of X, is made from Y: each half of the state steers the other.',
  6: 'G, the multiplier of Y, is made from X.',
};

// { sentences: [...], lines: [...] } for operation n (1 to 12) of a step.
export function explainStep(values, n) {
  const v = STEP_RESULTS[n - 1];
  const [a, b] = v.operands.map((op) => operandOf(values, op));
  const r = resultOf(values, n);
  const inner = (values.inner && values.inner[v.name]) || {};
  const name = v.result.split(' = ')[0];
  const operandName = (op) => (typeof op === 'number' ? STEP_RESULTS[op - 1].printed : op);
  const [an, bn] = v.operands.map(operandName);
  switch (v.op) {
    case 'cyc':
      return { sentences: ['cyc rotates V left by one bit: every bit moves one place up, and bit 31, '
        + 'which falls off the top, comes back as bit 0.', PURPOSE[n]],
      lines: [`cyc(${a}) = ${r}`] };
    case 'xor':
      return { sentences: [`xor takes the two words bit by bit: a bit of ${name} is 1 where ${an} and ${bn} differ.`,
        PURPOSE[n]], lines: [`${a} xor ${b} = ${r}`] };
    case 'add':
      return { sentences: [`add sums ${an} and ${bn} modulo 2³²: a carry out of bit 31 is dropped.`, PURPOSE[n]],
        lines: [`${a} + ${b} = ${r} (modulo 2³²)`] };
    case 'or': {
      const forced = bitsOf(b);
      return { sentences: [`or with ${bn} sets to 1 every bit that is 1 in ${bn} (${bitList(forced)}), whatever `
        + `${name} held there.`, `So ${name} is never 0 and its multiplication always has those bits to work with: `
        + `a zero multiplier would make every later product zero.`],
      lines: [`${a} or ${b} = ${r}`] };
    }
    case 'and': {
      const cleared = bitsOf(b, false);
      const why = bn === 'D'
        ? 'Clearing bit 31 keeps G below 2³¹, the condition under which mul2a gives the same value as mul2.'
        : 'After the or and this and, some bits of F are always 1 and others always 0: F is neither 0 nor FFFFFFFF.';
      return { sentences: [`and with ${bn} sets to 0 every bit that is 0 in ${bn} (${bitList(cleared)}).`, why],
        lines: [`${a} and ${b} = ${r}`] };
    }
    case 'mul1':
      return { sentences: ['mul1 multiplies modulo 2³²−1. The whole 64-bit product u:l is folded with '
        + '2³² ≡ 1: s = u + l, wrapped to a word, and car the carry out of that sum; the result is s + car.'],
      lines: [`${a} · ${b} = u:l = ${inner.u} ${inner.l}`, `s = u + l = ${inner.s}, car = ${inner.car}`,
        `X = s + car = ${r}`] };
    case 'mul2a':
      return { sentences: ['mul2a multiplies modulo 2³²−2 with 2³² ≡ 2: d = u + u, wrapped (the top bit of u '
        + 'is dropped, which is why G must stay below 2³¹), s = d + l and car its carry; the result is s + 2·car.'],
      lines: [`${a} · ${b} = u:l = ${inner.u} ${inner.l}`, `d = u + u = ${inner.d}`,
        `s = d + l = ${inner.s}, car = ${inner.car}`, `Y = s + car + car = ${r}`] };
    default:
      return { sentences: [], lines: [] };
  }
}

export function explainZ(values) {
  return { sentences: ['The authenticator Z is X xor Y after the last step.'],
    lines: [`${resultOf(values, 11)} xor ${resultOf(values, 12)} = ${values.z}`] };
}

function explainProduct(fields, a, b, result, by) {
  if (!fields) return [];
  if (by === 'mul1') {
    return [`${a} · ${b} = u:l = ${fields.u} ${fields.l}`, `s = u + l = ${fields.s}, car = ${fields.car}`,
      `mul1 = s + car = ${result}`];
  }
  return [`${a} · ${b} = u:l = ${fields.u} ${fields.l}`, `d = u + u = ${fields.d}, car1 = ${fields.car1} (the bit lost)`,
    `f = d + car1 + car1 = ${fields.f}`, `s = f + l = ${fields.s}, car2 = ${fields.car2}`,
    `mul2 = s + car2 + car2 = ${result}`];
}

const MUL1_TEXT = 'By mul1, modulo 2³²−1: the 64-bit product u:l folded as s = u + l, plus its carry car.';
const MUL2_TEXT = 'By mul2, modulo 2³²−2: d = u + u with car1 the bit lost, f = d + 2·car1, s = f + l with '
  + 'its carry car2, and the result s + 2·car2.';

function explainByt(fields) {
  if (!fields) return [];
  const pat = parseInt(fields.pat, 16);
  const before = fields.bytes.split(' ');
  const after = fields.conditioned.split(' ');
  return before.map((byte, i) => `byte ${i}: ${byte} → ${after[i]}, PAT bit ${7 - i} = ${(pat >> (7 - i)) & 1}`
    + ((pat >> (7 - i)) & 1 ? ` (it was ${byte === '00' ? '00' : 'FF'})` : ''))
    .concat([`PAT = ${fields.pat}`]);
}

const BYT_TEXT = 'byt takes the two words as eight bytes and replaces each byte 00 or FF, which would let a '
  + 'product lose its mixing, by that byte xor the pattern so far; PAT has a 1 bit for each byte replaced, '
  + 'bit 7 for byte 0.';

// For an operation of the prelude, by its key as preludeOperations gives it.
export function explainPrelude(values, key, chains) {
  const w = values.words;
  const inner = values.inner || {};
  if (key === 'byt') {
    return { sentences: [BYT_TEXT, 'J and K become J1, K1 and P.'], lines: explainByt(inner.P) };
  }
  const derived = { X0: 'PAT_X0Y0', V0: 'PAT_V0W', S: 'PAT_ST' }[key];
  if (derived) return { sentences: [BYT_TEXT], lines: explainByt(inner[derived]) };
  const power = /^(J1|K1)_(\d)$/.exec(key);
  if (power) {
    const [, word, n] = power;
    const [, a, b] = chains[word].find((c) => String(c[0]) === n);
    const operand = (m, by) => (m === 1 ? w[word] : w[`${word}_${m}_${by}`]);
    return { sentences: [MUL1_TEXT, MUL2_TEXT],
      lines: [...explainProduct(inner[`${key}_MUL1`], operand(a, 'MUL1'), operand(b, 'MUL1'), w[`${key}_MUL1`], 'mul1'),
        ...explainProduct(inner[`${key}_MUL2`], operand(a, 'MUL2'), operand(b, 'MUL2'), w[`${key}_MUL2`], 'mul2')] };
  }
  if (key === 'H5') {
    return { sentences: [MUL2_TEXT], lines: explainProduct(inner.H5, w.H0, w.Q, w.H5, 'mul2') };
  }
  if (key === 'Q') return { sentences: ['Q is (P + 1)², which H5 multiplies H0 by.'], lines: [`P = ${w.P}`, `Q = ${w.Q}`] };
  return { sentences: [`${key} is the xor of the two forms of its power: where they differ, it has a 1 bit.`],
    lines: [`${key} = ${w[key]}`] };
}

// For the operation of an entry ('step' or 'prelude') by its key, as the
// drawing's operations name it: a step's number (1 to 12) or Z, a
// prelude's key.
export function explainOperation(kind, values, key) {
  if (kind === 'prelude') return explainPrelude(values, key, PRELUDE_CHAINS);
  return key === 'Z' ? explainZ(values) : explainStep(values, Number(key));
}

// A word that is no eight hexadecimal digits is quorrel's: cells it took
// from a typed text that were not bytes, shown as its terminal shows them.
// The note that says so for the words a step or prelude starts from, or
// null when every one is a word.
export function explainCells(values) {
  const words = values.inputs || values.words;
  const odd = Object.entries(words).filter(([, value]) => !/^[0-9A-F]{8}$/.test(value));
  if (odd.length === 0) return null;
  return `quorrel computed with ${odd.map(([name, value]) => `${name} as the cells ${value}`)
    .join(', ')}, as its terminal shows them. It reads a typed word two characters to a cell, each character `
    + 'worth its code − 48, less 7 above 9: "0" to "9" and "A" to "F" give their digits, but a lower-case a to f '
    + 'counts 42 to 47, so such a pair makes a cell above 255 rather than the byte that was meant. Every value '
    + 'made from such cells is shown the same way.';
}
