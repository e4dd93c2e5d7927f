// What each operation of the picture does, in a sentence or two, and its
// computation with the words the program sent for this step or prelude.
// Every sentence is made from these words: what it says of the bits a
// constant forces, of a carry, of bit 31 of G holds for them. Every value
// shown is one the program computed, but for mul2 beside mul2a, which is
// folded here from the program's own u and l.
import { STEP_RESULTS, operandOf, resultOf } from './step_values.js';
import { H_OF, PRELUDE_CHAINS, SUPERSCRIPT } from './prelude_drawing.js';
import { isWord } from './picture_edit.js';

// Of quorrel's cells that are not bytes, which are no word (isWord),
// nothing is said of their bits.
const valueOf = (hex) => parseInt(hex, 16) >>> 0;
const hex8 = (value) => (value >>> 0).toString(16).toUpperCase().padStart(8, '0');

// The bit numbers (31 to 0) that are 1 in a word given as a number.
function bitsIn(value) {
  const bits = [];
  for (let bit = 31; bit >= 0; bit -= 1) if ((value >>> bit) & 1) bits.push(bit);
  return bits;
}

function bitList(bits) {
  if (bits.length === 0) return 'no bit';
  if (bits.length > 12) return `${bits.length} bits`;
  return `bit${bits.length > 1 ? 's' : ''} ${bits.join(', ')}`;
}

// The words of a multiplier after the or with `one` and the and with
// `kept` that can still be the word w, whatever it held before: w must
// have every bit that both force to 1 and none that the and clears.
const canBe = (w, one, kept) => ((one & kept & ~w) >>> 0) === 0 && ((w & ~kept) >>> 0) === 0;

// mul2 of the product u:l: d = 2u and car1 the bit it lost, f = d + 2·car1,
// s = f + l and car2 its carry, the result s + 2·car2.
function mul2Fold(u, l) {
  const d = (u * 2) >>> 0;
  const car1 = u >>> 31;
  const f = (d + 2 * car1) >>> 0;
  const sum = f + l;
  const s = sum >>> 0;
  const car2 = sum > 0xFFFFFFFF ? 1 : 0;
  return { d, car1, f, s, car2, result: (s + 2 * car2) >>> 0 };
}

// The two multipliers: F (operations 5, 7, 9) for X's mul1, G (6, 8, 10)
// for Y's mul2a, each with the constants of its or and its and, and the
// words that are 0 in the modulus of its product.
const LANES = {
  F: { or: 'A', and: 'C', product: 11, of: 'X', by: 'mul1', zeros: [0, 0xFFFFFFFF], modulus: '2³²−1' },
  G: { or: 'B', and: 'D', product: 12, of: 'Y', by: 'mul2a', zeros: [0, 0xFFFFFFFE], modulus: '2³²−2' },
};

// What the or and the and of a lane guarantee its multiplier: which of the
// words that are 0 in its modulus it can still be, for this multiplication.
function zeroSentence(name, lane, one, kept) {
  const never = lane.zeros.filter((w) => !canBe(w, one, kept)).map(hex8);
  const can = lane.zeros.filter((w) => canBe(w, one, kept)).map(hex8);
  const zeros = `0 modulo ${lane.modulus}`;
  if (can.length === 0) {
    return `Whatever it held before, ${name} is now neither ${never.join(' nor ')}, the two words that are `
      + `${zeros}: the multiplier of ${lane.by} in operation ${lane.product} is not ${zeros}.`;
  }
  const also = never.length ? ` (never ${never[0]})` : '';
  return `${lane.or} and ${lane.and} do not keep ${name} from being ${can.join(' or ')}${also}, `
    + `${can.length > 1 ? 'words that are' : 'a word that is'} ${zeros}: with these constants the multiplier `
    + `of ${lane.by} in operation ${lane.product} can be ${zeros}.`;
}

// V's sentence: whether cyc changes it, and so the next step's E.
function cycSentence(v, r) {
  if (!isWord(v)) return 'V changes every step, unless it is 00000000 or FFFFFFFF, which cyc leaves as they are.';
  if (v === r) return `Here V is ${v}, which cyc leaves as it is: every step has this V, so E = V xor W is the `
    + 'same in every step.';
  return `Here V changes, from ${v} to ${r}, and changes again in the next step, so the next step's E differs `
    + 'from this one.';
}

// { sentences: [...], lines: [...] } for operation n (1 to 12) of a step.
export function explainStep(values, n) {
  const v = STEP_RESULTS[n - 1];
  const [a, b] = v.operands.map((op) => operandOf(values, op));
  const r = resultOf(values, n);
  const inner = (values.inner && values.inner[v.name]) || {};
  const name = v.result.split(' = ')[0];
  const operandName = (op) => (typeof op === 'number' ? STEP_RESULTS[op - 1].printed : op);
  const [an, bn] = v.operands.map(operandName);
  const words = [a, b, r].filter((w) => w !== undefined).every(isWord);
  const input = (key) => values.inputs[key];
  switch (v.op) {
    case 'cyc':
      return { sentences: ['cyc rotates V left by one bit: every bit moves one place up, and bit 31, '
        + 'which falls off the top, comes back as bit 0.', cycSentence(a, r)],
      lines: [`cyc(${a}) = ${r}`] };
    case 'xor': {
      const where = words ? ` Here they differ in ${bitList(bitsIn(valueOf(r)))}.` : '';
      const purpose = { 2: 'E = V xor W goes into both multipliers, F and G (operations 5 and 6).',
        3: 'The block M enters X.', 4: 'The block M enters Y.' }[n];
      return { sentences: [`xor takes the two words bit by bit: a bit of ${name} is 1 where ${an} and ${bn} `
        + `differ.${where}`, purpose], lines: [`${a} xor ${b} = ${r}`] };
    }
    case 'add': {
      const purpose = n === 5 ? 'F, the multiplier of X, is made from Y: each half of the state steers the other.'
        : 'G, the multiplier of Y, is made from X: each half of the state steers the other.';
      const carry = !words ? '' : valueOf(a) + valueOf(b) > 0xFFFFFFFF ? ' Here there is one, so the sum is '
        + `${an} + ${bn} − 2³².` : ' Here there is none.';
      return { sentences: [`add sums ${an} and ${bn} modulo 2³²: a carry out of bit 31 is dropped.${carry}`,
        purpose], lines: [`${a} + ${b} = ${r} (modulo 2³²)`] };
    }
    case 'or': {
      const lane = LANES[name];
      const sentences = [words ? `or with ${bn} sets to 1 every bit that is 1 in ${bn} (${bitList(bitsIn(valueOf(b)))}),`
        + ` whatever ${name} held there.` : `or with ${bn} sets to 1 every bit that is 1 in ${bn}.`];
      const kept = input(lane.and);
      if (words && isWord(kept)) {
        const stay = bitsIn((valueOf(b) & valueOf(kept)) >>> 0);
        sentences.push(stay.length === 0
          ? `The and with ${lane.and} that follows clears all of them: none is sure to be 1 in the multiplier of `
            + `operation ${lane.product}.`
          : `The and with ${lane.and} that follows keeps ${bitList(stay)} of them, which are then 1 in the `
            + `multiplier of operation ${lane.product} whatever ${name} held before: it is not 0 there.`);
      }
      sentences.push(`A multiplier of 0 would make that one product 0: the next step's xor with its block `
        + `then starts ${lane.of} again from M alone.`);
      return { sentences, lines: [`${a} or ${b} = ${r}`] };
    }
    case 'and': {
      const lane = LANES[name];
      const sentences = [words ? `and with ${bn} sets to 0 every bit that is 0 in ${bn} `
        + `(${bitList(bitsIn(~valueOf(b) >>> 0))}).` : `and with ${bn} sets to 0 every bit that is 0 in ${bn}.`];
      const one = input(lane.or);
      if (words && isWord(one)) {
        if (name === 'G') {
          const g = valueOf(r);
          if (!(valueOf(b) >>> 31)) {
            sentences.push(`${bn} has bit 31 = 0, so G is below 2³¹ whatever it held: mul2a in operation 12 `
              + 'then gives the same value as mul2.');
          } else if (!(g >>> 31)) {
            sentences.push(`${bn} has bit 31 = 1, so this and leaves G's bit 31 as it was: 0 here, so G = ${r} is `
              + 'below 2³¹ for these words only, and mul2a in operation 12 gives the same value as mul2.');
          } else {
            sentences.push(`${bn} has bit 31 = 1, so this and leaves G's bit 31 as it was: 1 here, so G = ${r} is `
              + '2³¹ or more, and mul2a in operation 12 can differ from mul2 (it shows both).');
          }
        }
        sentences.push(zeroSentence(name, lane, valueOf(one), valueOf(b)));
      }
      return { sentences, lines: [`${a} and ${b} = ${r}`] };
    }
    case 'mul1':
      return { sentences: ['mul1 multiplies modulo 2³²−1. The whole 64-bit product u:l is folded with '
        + '2³² ≡ 1: s = u + l, wrapped to a word, and car the carry out of that sum; the result is s + car.'],
      lines: [`${a} · ${b} = u:l = ${inner.u} ${inner.l}`, `s = u + l = ${inner.s}, car = ${inner.car}`,
        `X = s + car = ${r}`] };
    case 'mul2a':
      return explainMul2a(a, b, r, inner);
    default:
      return { sentences: [], lines: [] };
  }
}

// Y = mul2a(Y, G): the fold without mul2's correction for the top bit of u,
// and, when G has bit 31 set, mul2's value of the same product beside it.
function explainMul2a(a, b, r, inner) {
  const sentences = ['mul2a multiplies modulo 2³²−2 with 2³² ≡ 2: d = u + u, wrapped to a word (the top bit of u '
    + 'is dropped, with nothing added for it), s = d + l and car its carry; the result is s + 2·car.'];
  const lines = [`${a} · ${b} = u:l = ${inner.u} ${inner.l}`, `d = u + u = ${inner.d}`,
    `s = d + l = ${inner.s}, car = ${inner.car}`, `Y = s + car + car = ${r}`];
  if (!isWord(b) || !isWord(inner.u) || !isWord(inner.l)) return { sentences, lines };
  if (!(valueOf(b) >>> 31)) {
    sentences.push('G is below 2³¹, so u is too: no bit is dropped, and mul2a gives the value of mul2.');
    return { sentences, lines };
  }
  const mul2 = mul2Fold(valueOf(inner.u), valueOf(inner.l));
  if (valueOf(inner.u) >>> 31) {
    sentences.push(`G has bit 31 set, and so has u here: the bit dropped makes mul2a differ from mul2, which gives `
      + `${hex8(mul2.result)} where mul2a gives ${r}.`);
  } else {
    sentences.push(`G has bit 31 set, but u is below 2³¹ here: mul2a gives the same value as mul2, ${hex8(mul2.result)}.`);
  }
  lines.push(`mul2: d = ${hex8(mul2.d)}, car1 = ${mul2.car1}, f = d + car1 + car1 = ${hex8(mul2.f)}, `
    + `s = f + l = ${hex8(mul2.s)}, car2 = ${mul2.car2}`, `mul2(${a}, ${b}) = ${hex8(mul2.result)}, `
    + `mul2a(${a}, ${b}) = ${r}`);
  return { sentences, lines };
}

// Z = X xor Y: the authenticator after the coda's step on T; after test 3's
// one step, which has no coda, only X xor Y.
export function explainZ(values) {
  const coda = values.block === 'T';
  return { sentences: [coda ? 'The authenticator Z is X xor Y after the coda\'s step on T.'
    : 'Z is X xor Y after this one step. No coda ran (the steps on S and T from the key), so this Z is not the '
      + 'authenticator of a message.'],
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
  if (key === 'Q') return { sentences: ['Q is (P + 1)², modulo 2³², which H5 multiplies H0 by.'], lines: [`P = ${w.P}`, `Q = ${w.Q}`] };
  const made = Object.entries(H_OF).flatMap(([word, hs]) => Object.entries(hs)
    .filter(([, h]) => h === key).map(([n]) => [word, n]))[0];
  if (!made) return { sentences: [], lines: [] };
  const [word, n] = made;
  return { sentences: [`${key} is the xor of ${word}${SUPERSCRIPT[n]} by mul1 and by mul2: where the two differ, `
    + 'it has a 1 bit.'], lines: [`${w[`${word}_${n}_MUL1`]} xor ${w[`${word}_${n}_MUL2`]} = ${w[key]}`] };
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
