// Every sentence and line of every explanation held against words computed
// here, apart from the page: a small word arithmetic on BigInt, over steps
// whose inputs are the edge words (0, 1, 7FFFFFFF, 80000000, FFFFFFFE,
// FFFFFFFF) with Table 4's constants and the standard ones, and over typed
// preludes of edge words. Each sentence must be one of the claims below, and
// the claim must hold for the step's own words; each line must be one of the
// computations below, with the right words.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { explainOperation } from '../../js/picture_explain.js';

const MASK = 0xFFFFFFFFn;
const TOP = 0x80000000n;
const MOD1 = 0xFFFFFFFFn;  // 2³²−1
const MOD2 = 0xFFFFFFFEn;  // 2³²−2
const hex = (n) => n.toString(16).toUpperCase().padStart(8, '0');
const word = (text) => BigInt(`0x${text}`);
const rotl = (v) => ((v << 1n) | (v >> 31n)) & MASK;

function mul1(a, b) {
  const p = a * b;
  const u = p >> 32n;
  const l = p & MASK;
  const s = (u + l) & MASK;
  const car = (u + l) >> 32n;
  return { u, l, s, car, result: (s + car) & MASK };
}

function mul2(a, b) {
  const p = a * b;
  const u = p >> 32n;
  const l = p & MASK;
  const d = (2n * u) & MASK;
  const car1 = u >> 31n;
  const f = (d + 2n * car1) & MASK;
  const s = (f + l) & MASK;
  const car2 = (f + l) >> 32n;
  return { u, l, d, car1, f, s, car2, result: (s + 2n * car2) & MASK };
}

function mul2a(a, b) {
  const p = a * b;
  const u = p >> 32n;
  const l = p & MASK;
  const d = (2n * u) & MASK;
  const s = (d + l) & MASK;
  const car = (d + l) >> 32n;
  return { u, l, d, s, car, result: (s + 2n * car) & MASK };
}

// The twelve results of a step by number, with the operands of each.
function step(i) {
  const r = {};
  r[1] = rotl(i.V);
  r[2] = r[1] ^ i.W;
  r[3] = i.X ^ i.M;
  r[4] = i.Y ^ i.M;
  r[5] = (r[2] + r[4]) & MASK;
  r[6] = (r[2] + r[3]) & MASK;
  r[7] = r[5] | i.A;
  r[8] = r[6] | i.B;
  r[9] = r[7] & i.C;
  r[10] = r[8] & i.D;
  const x = mul1(r[3], r[9]);
  const y = mul2a(r[4], r[10]);
  r[11] = x.result;
  r[12] = y.result;
  const operands = { 1: [i.V], 2: [r[1], i.W], 3: [i.X, i.M], 4: [i.Y, i.M], 5: [r[2], r[4]], 6: [r[2], r[3]],
    7: [r[5], i.A], 8: [r[6], i.B], 9: [r[7], i.C], 10: [r[8], i.D], 11: [r[3], r[9]], 12: [r[4], r[10]] };
  return { r, operands, inner: { 11: x, 12: y } };
}

const NAMES = ['V_CYC', 'E', 'X_XOR_M', 'Y_XOR_M', 'F_ADD', 'G_ADD', 'F_OR', 'G_OR', 'F_AND', 'G_AND', 'X_MUL1',
  'Y_MUL2A'];

// The step as the programs send it to the picture.
function message(inputs, computed, testNumber, block, withZ) {
  const words = (o) => Object.fromEntries(Object.entries(o).map(([k, v]) => [k, k.startsWith('car') ? String(v)
    : hex(v)]));
  const { u, l, s, car } = computed.inner[11];
  const y = computed.inner[12];
  return {
    test: testNumber, block,
    inputs: Object.fromEntries(Object.entries(inputs).map(([k, v]) => [k, hex(v)])),
    results: Object.fromEntries(NAMES.map((name, i) => [name, hex(computed.r[i + 1])])),
    inner: { X_MUL1: words({ u, l, s, car }), Y_MUL2A: words({ u: y.u, l: y.l, d: y.d, s: y.s, car: y.car }) },
    ...(withZ ? { z: hex(computed.r[11] ^ computed.r[12]) } : {}),
  };
}

function bitList(value) {
  const bits = [];
  for (let bit = 31; bit >= 0; bit -= 1) if ((value >> BigInt(bit)) & 1n) bits.push(bit);
  if (bits.length === 0) return 'no bit';
  if (bits.length > 12) return `${bits.length} bits`;
  return `bit${bits.length > 1 ? 's' : ''} ${bits.join(', ')}`;
}

// The two multipliers: F of X (mul1, 2³²−1), G of Y (mul2a, 2³²−2).
const LANE = { F: { or: 'A', and: 'C', last: 9, product: 11, of: 'X', by: 'mul1', mod: MOD1, modulus: '2³²−1' },
  G: { or: 'B', and: 'D', last: 10, product: 12, of: 'Y', by: 'mul2a', mod: MOD2, modulus: '2³²−2' } };
const laneOf = (n) => ([5, 7, 9].includes(n) ? 'F' : 'G');
// Whether the or and the and of a lane can leave the multiplier at w: the
// two operations give w from some word exactly when they give w from w.
const reachable = (w, c, lane) => ((w | c.i[lane.or]) & c.i[lane.and]) === w;
const isZeroIn = (w, lane) => w % lane.mod === 0n;

// The claims a sentence may make: its form and what must hold for it.
const HEX = '([0-9A-F]{8})';
const STEP_CLAIMS = [
  [/^cyc rotates V left by one bit: every bit moves one place up, and bit 31, which falls off the top, comes back as bit 0\.$/,
    (c) => c.r[1] === rotl(c.i.V)],
  [new RegExp(`^Here V is ${HEX}, which cyc leaves as it is: every step has this V, so E = V xor W is the same in every step\\.$`),
    (c, m) => word(m[1]) === c.i.V && rotl(c.i.V) === c.i.V],
  [new RegExp(`^Here V changes, from ${HEX} to ${HEX}, and changes again in the next step, so the next step's E differs from this one\\.$`),
    (c, m) => word(m[1]) === c.i.V && word(m[2]) === c.r[1] && c.r[1] !== c.i.V
      && (rotl(c.r[1]) ^ c.i.W) !== (c.r[1] ^ c.i.W)],
  [/^xor takes the two words bit by bit: a bit of (\w) is 1 where (\w) and (\w) differ\. Here they differ in (.+)\.$/,
    (c, m) => [m[1], m[2], m[3]].join() === { 2: 'E,V,W', 3: 'X,X,M', 4: 'Y,Y,M' }[c.n]
      && m[4] === bitList(c.ops[0] ^ c.ops[1]) && c.r[c.n] === (c.ops[0] ^ c.ops[1])],
  [/^E = V xor W goes into both multipliers, F and G \(operations 5 and 6\)\.$/, (c) => c.n === 2],
  [/^The block M enters (X|Y)\.$/, (c, m) => m[1] === { 3: 'X', 4: 'Y' }[c.n]],
  [/^add sums (\w) and (\w) modulo 2³²: a carry out of bit 31 is dropped\. Here there (is one, so the sum is \1 \+ \2 − 2³²|is none)\.$/,
    (c, m) => [m[1], m[2]].join() === { 5: 'E,Y', 6: 'E,X' }[c.n]
      && (c.ops[0] + c.ops[1] > MASK) === m[3].startsWith('is one') && c.r[c.n] === ((c.ops[0] + c.ops[1]) & MASK)],
  [/^(F|G), the multiplier of (X|Y), is made from (X|Y): each half of the state steers the other\.$/,
    (c, m) => [m[1], m[2], m[3]].join() === { 5: 'F,X,Y', 6: 'G,Y,X' }[c.n]],
  [/^or with (\w) sets to 1 every bit that is 1 in \1 \((.+)\), whatever (\w) held there\.$/,
    (c, m) => m[1] === LANE[laneOf(c.n)].or && m[3] === laneOf(c.n) && m[2] === bitList(c.ops[1])
      && (c.r[c.n] & c.ops[1]) === c.ops[1]],
  [/^The and with (\w) that follows clears all of them: none is sure to be 1 in the multiplier of operation (\d+)\.$/,
    (c, m) => {
      const lane = LANE[laneOf(c.n)];
      return m[1] === lane.and && Number(m[2]) === lane.product && (c.i[lane.or] & c.i[lane.and]) === 0n;
    }],
  [/^The and with (\w) that follows keeps (.+) of them, which are then 1 in the multiplier of operation (\d+) whatever (\w) held before: it is not 0 there\.$/,
    (c, m) => {
      const lane = LANE[laneOf(c.n)];
      const kept = c.i[lane.or] & c.i[lane.and];
      return m[1] === lane.and && Number(m[3]) === lane.product && m[4] === laneOf(c.n) && kept !== 0n
        && m[2] === bitList(kept) && (c.r[lane.last] & kept) === kept && !reachable(0n, c, lane);
    }],
  [/^A multiplier of 0 would make that one product 0: the next step's xor with its block then starts (X|Y) again from M alone\.$/,
    (c, m) => m[1] === LANE[laneOf(c.n)].of && mul1(c.r[3], 0n).result === 0n && mul2a(c.r[4], 0n).result === 0n],
  [/^and with (\w) sets to 0 every bit that is 0 in \1 \((.+)\)\.$/,
    (c, m) => m[1] === LANE[laneOf(c.n)].and && m[2] === bitList(~c.ops[1] & MASK)
      && (c.r[c.n] & ~c.ops[1] & MASK) === 0n],
  [/^D has bit 31 = 0, so G is below 2³¹ whatever it held: mul2a in operation 12 then gives the same value as mul2\.$/,
    (c) => c.n === 10 && !(c.i.D & TOP) && c.r[10] < TOP && mul2(c.r[4], c.r[10]).result === c.r[12]],
  [new RegExp(`^D has bit 31 = 1, so this and leaves G's bit 31 as it was: 0 here, so G = ${HEX} is below 2³¹ for these words only, and mul2a in operation 12 gives the same value as mul2\\.$`),
    (c, m) => c.n === 10 && (c.i.D & TOP) && !(c.r[8] & TOP) && word(m[1]) === c.r[10]
      && mul2(c.r[4], c.r[10]).result === c.r[12]],
  [new RegExp(`^D has bit 31 = 1, so this and leaves G's bit 31 as it was: 1 here, so G = ${HEX} is 2³¹ or more, and mul2a in operation 12 can differ from mul2 \\(it shows both\\)\\.$`),
    (c, m) => c.n === 10 && (c.i.D & TOP) && (c.r[8] & TOP) && word(m[1]) === c.r[10] && c.r[10] >= TOP],
  [new RegExp(`^Whatever it held before, (F|G) is now neither ${HEX} nor ${HEX}, the two words that are 0 modulo (2³²−1|2³²−2): the multiplier of (mul1|mul2a) in operation (11|12) is not 0 modulo \\4\\.$`),
    (c, m) => {
      const lane = LANE[m[1]];
      const zeros = [word(m[2]), word(m[3])];
      return m[1] === laneOf(c.n) && m[4] === lane.modulus && m[5] === lane.by && Number(m[6]) === lane.product
        && zeros[0] !== zeros[1] && zeros.every((w) => isZeroIn(w, lane) && !reachable(w, c, lane))
        && !isZeroIn(c.r[lane.last], lane);
    }],
  [new RegExp(`^(A|B) and (C|D) do not keep (F|G) from being ${HEX}(?: or ${HEX})?(?: \\(never ${HEX}\\))?, (?:words that are|a word that is) 0 modulo (2³²−1|2³²−2): with these constants the multiplier of (mul1|mul2a) in operation (11|12) can be 0 modulo \\7\\.$`),
    (c, m) => {
      const lane = LANE[m[3]];
      const can = [m[4], m[5]].filter(Boolean).map(word);
      const never = m[6] ? [word(m[6])] : [];
      return m[3] === laneOf(c.n) && m[1] === lane.or && m[2] === lane.and && m[7] === lane.modulus
        && m[8] === lane.by && Number(m[9]) === lane.product && can.length + never.length === 2
        && can.every((w) => isZeroIn(w, lane) && reachable(w, c, lane))
        && never.every((w) => isZeroIn(w, lane) && !reachable(w, c, lane));
    }],
  [/^mul1 multiplies modulo 2³²−1\. The whole 64-bit product u:l is folded with 2³² ≡ 1: s = u \+ l, wrapped to a word, and car the carry out of that sum; the result is s \+ car\.$/,
    (c) => c.n === 11 && (c.r[11] - c.r[3] * c.r[9]) % MOD1 === 0n],
  [/^mul2a multiplies modulo 2³²−2 with 2³² ≡ 2: d = u \+ u, wrapped to a word \(the top bit of u is dropped, with nothing added for it\), s = d \+ l and car its carry; the result is s \+ 2·car\.$/,
    (c) => c.n === 12 && c.r[12] === mul2a(c.r[4], c.r[10]).result],
  [/^G is below 2³¹, so u is too: no bit is dropped, and mul2a gives the value of mul2\.$/,
    (c) => c.r[10] < TOP && c.inner[12].u < TOP && c.r[12] === mul2(c.r[4], c.r[10]).result
      && (c.r[12] - c.r[4] * c.r[10]) % MOD2 === 0n],
  [new RegExp(`^G has bit 31 set, and so has u here: the bit dropped makes mul2a differ from mul2, which gives ${HEX} where mul2a gives ${HEX}\\.$`),
    (c, m) => c.r[10] >= TOP && c.inner[12].u >= TOP && word(m[1]) === mul2(c.r[4], c.r[10]).result
      && (word(m[1]) - c.r[4] * c.r[10]) % MOD2 === 0n && word(m[2]) === c.r[12] && m[1] !== m[2]],
  [new RegExp(`^G has bit 31 set, but u is below 2³¹ here: mul2a gives the same value as mul2, ${HEX}\\.$`),
    (c, m) => c.r[10] >= TOP && c.inner[12].u < TOP && word(m[1]) === mul2(c.r[4], c.r[10]).result
      && word(m[1]) === c.r[12]],
  [/^The authenticator Z is X xor Y after the coda's step on T\.$/, (c) => c.n === 'Z' && c.block === 'T'],
  [/^Z is X xor Y after this one step\. No coda ran \(the steps on S and T from the key\), so this Z is not the authenticator of a message\.$/,
    (c) => c.n === 'Z' && c.block !== 'T' && c.block !== 'S'],
];

// The lines of a step's computation: each with its own words.
const STEP_LINES = [
  [new RegExp(`^cyc\\(${HEX}\\) = ${HEX}$`), (c, m) => word(m[1]) === c.i.V && word(m[2]) === rotl(c.i.V)],
  [new RegExp(`^${HEX} (xor|or|and) ${HEX} = ${HEX}$`), (c, m) => {
    const [a, b, r] = [word(m[1]), word(m[3]), word(m[4])];
    const done = { xor: a ^ b, or: a | b, and: a & b }[m[2]];
    if (c.n === 'Z') return m[2] === 'xor' && a === c.r[11] && b === c.r[12] && r === done;
    return a === c.ops[0] && b === c.ops[1] && r === c.r[c.n] && r === done;
  }],
  [new RegExp(`^${HEX} \\+ ${HEX} = ${HEX} \\(modulo 2³²\\)$`),
    (c, m) => word(m[1]) === c.ops[0] && word(m[2]) === c.ops[1] && word(m[3]) === ((c.ops[0] + c.ops[1]) & MASK)],
  [new RegExp(`^${HEX} · ${HEX} = u:l = ${HEX} ${HEX}$`), (c, m) => word(m[1]) === c.ops[0] && word(m[2]) === c.ops[1]
    && (word(m[3]) << 32n) + word(m[4]) === c.ops[0] * c.ops[1]],
  [new RegExp(`^s = u \\+ l = ${HEX}, car = ([01])$`),
    (c, m) => c.n === 11 && word(m[1]) === c.inner[11].s && BigInt(m[2]) === c.inner[11].car],
  [new RegExp(`^X = s \\+ car = ${HEX}$`), (c, m) => word(m[1]) === c.r[11]],
  [new RegExp(`^d = u \\+ u = ${HEX}$`), (c, m) => word(m[1]) === ((2n * c.inner[12].u) & MASK)],
  [new RegExp(`^s = d \\+ l = ${HEX}, car = ([01])$`),
    (c, m) => c.n === 12 && word(m[1]) === c.inner[12].s && BigInt(m[2]) === c.inner[12].car],
  [new RegExp(`^Y = s \\+ car \\+ car = ${HEX}$`), (c, m) => word(m[1]) === c.r[12]],
  [new RegExp(`^mul2: d = ${HEX}, car1 = ([01]), f = d \\+ car1 \\+ car1 = ${HEX}, s = f \\+ l = ${HEX}, car2 = ([01])$`),
    (c, m) => {
      const x = mul2(c.r[4], c.r[10]);
      return word(m[1]) === x.d && BigInt(m[2]) === x.car1 && word(m[3]) === x.f && word(m[4]) === x.s
        && BigInt(m[5]) === x.car2;
    }],
  [new RegExp(`^mul2\\(${HEX}, ${HEX}\\) = ${HEX}, mul2a\\(\\1, \\2\\) = ${HEX}$`),
    (c, m) => word(m[1]) === c.r[4] && word(m[2]) === c.r[10] && word(m[3]) === mul2(c.r[4], c.r[10]).result
      && word(m[4]) === c.r[12]],
];

// Each text must be one of the forms, and what that form says must hold.
function holds(forms, texts, context, what) {
  for (const text of texts) {
    const found = forms.map(([form, check]) => [form.exec(text), check]).filter(([m]) => m);
    assert.ok(found.length > 0, `${what}: no claim of this form is known: "${text}"`);
    for (const [m, check] of found) assert.ok(check(context, m), `${what}: false for these words: "${text}"`);
  }
}

const EDGES = [0n, 1n, 0x7FFFFFFFn, 0x80000000n, 0xFFFFFFFEn, 0xFFFFFFFFn];
const TABLE4 = { X: 2n, Y: 3n, V: 3n, W: 3n, M: 5n, A: 4n, B: 1n, C: 0xFFFFFFF7n, D: 0xFFFFFFFBn };
const STANDARD = { ...TABLE4, A: 0x02040801n, B: 0x00804021n, C: 0xBFEF7FDFn, D: 0x7DFEFBFFn };
const CASES = [];
for (const [base, what] of [[TABLE4, 'Table 4'], [STANDARD, 'the standard constants']]) {
  CASES.push([what, base]);
  for (const name of Object.keys(base)) {
    for (const edge of EDGES) CASES.push([`${what}, ${name} = ${hex(edge)}`, { ...base, [name]: edge }]);
  }
}
for (const edge of EDGES) CASES.push([`every input ${hex(edge)}`, Object.fromEntries(Object.keys(TABLE4).map((k) => [k, edge]))]);
// G keeps bit 31 and u has it too: mul2a gives 0000007C, mul2 0000007E.
CASES.push(['D = FFFFFFFF, X = Y = FFFFFFF0, M = 0', { ...TABLE4, D: MASK, X: 0xFFFFFFF0n, Y: 0xFFFFFFF0n, M: 0n }]);
// G keeps bit 31 while u stays below it.
CASES.push(['D = FFFFFFFF, Y = 1', { ...TABLE4, D: MASK, Y: 1n, X: 0x7FFFFFFFn }]);

const WHERE = [[3, '1', true], [4, 'T', true], [4, '2', false]];

test('every sentence and line of a step\'s explanations holds for its words, edge words and constants', () => {
  let seen = 0;
  for (const [what, inputs] of CASES) {
    const computed = step(inputs);
    for (const [testNumber, block, withZ] of WHERE) {
      const values = message(inputs, computed, testNumber, block, withZ);
      for (const n of [...Array.from({ length: 12 }, (_, i) => i + 1), ...(withZ ? ['Z'] : [])]) {
        const text = explainOperation('step', values, String(n));
        const context = { n, i: inputs, r: computed.r, ops: computed.operands[n] || [], inner: computed.inner, block };
        const where = `${what}, test ${testNumber} block ${block}, operation ${n}`;
        const sentences = text.sentences.filter(Boolean);
        assert.ok(sentences.length > 0 && text.lines.length > 0, where);
        holds(STEP_CLAIMS, sentences, context, where);
        holds(STEP_LINES, text.lines, context, where);
        seen += sentences.length + text.lines.length;
        // What must be said where it applies: the bit 31 of G, both values
        // of the product when G has it set.
        if (n === 10) assert.ok(sentences.some((s) => s.includes('bit 31')), where);
        if (n === 12 && computed.r[10] >= TOP) {
          assert.ok(text.lines.some((l) => l.startsWith('mul2(')), `${where}: mul2's value beside mul2a's`);
          assert.ok(sentences.some((s) => s.startsWith('G has bit 31 set')), where);
        }
      }
    }
  }
  assert.ok(seen > 5000, `${seen} claims held`);
});

test('the example of a mul2a that differs from mul2 names both words', () => {
  const inputs = CASES.find(([what]) => what.startsWith('D = FFFFFFFF, X = Y'))[1];
  const values = message(inputs, step(inputs), 3, '1', true);
  const text = explainOperation('step', values, '12');
  assert.ok(text.sentences.join(' ').includes('which gives 0000007E where mul2a gives 0000007C'), text.sentences);
  assert.ok(text.lines.includes('mul2(FFFFFFF0, FFFFFFF5) = 0000007E, mul2a(FFFFFFF0, FFFFFFF5) = 0000007C'));
});

// A typed prelude (J1, K1 and P as they are), computed here.
const J1_CHAIN = [[2, 1, 1], [4, 2, 2], [6, 2, 4], [8, 2, 6]];
const K1_CHAIN = [[2, 1, 1], [4, 2, 2], [5, 1, 4], [7, 2, 5], [9, 2, 7]];
const H_MADE = { H4: ['J1', 4], H6: ['J1', 6], H8: ['J1', 8], H0: ['K1', 5], H7: ['K1', 7], H9: ['K1', 9] };

function prelude(j1, k1, p) {
  const w = { J1: j1, K1: k1, P: p, Q: ((p + 1n) * (p + 1n)) & MASK };
  const products = {};
  for (const [key, base, chain] of [['J1', j1, J1_CHAIN], ['K1', k1, K1_CHAIN]]) {
    for (const [n, a, b] of chain) {
      for (const [by, fn] of [['MUL1', mul1], ['MUL2', mul2]]) {
        const operand = (e) => (e === 1 ? base : w[`${key}_${e}_${by}`]);
        const made = fn(operand(a), operand(b));
        w[`${key}_${n}_${by}`] = made.result;
        products[`${key}_${n}_${by}`] = { a: operand(a), b: operand(b), ...made };
      }
    }
  }
  for (const [h, [key, n]] of Object.entries(H_MADE)) w[h] = w[`${key}_${n}_MUL1`] ^ w[`${key}_${n}_MUL2`];
  const h5 = mul2(w.H0, w.Q);
  w.H5 = h5.result;
  products.H5 = { a: w.H0, b: w.Q, ...h5 };
  return { w, products };
}

function preludeMessage({ w, products }) {
  const inner = {};
  for (const [name, x] of Object.entries(products)) {
    inner[name] = name.endsWith('MUL1') ? { u: hex(x.u), l: hex(x.l), s: hex(x.s), car: String(x.car) }
      : { u: hex(x.u), l: hex(x.l), d: hex(x.d), car1: String(x.car1), f: hex(x.f), s: hex(x.s), car2: String(x.car2) };
  }
  const words = Object.fromEntries(Object.entries(w).map(([k, v]) => [k, k === 'P' ? v.toString(16).toUpperCase()
    .padStart(2, '0') : hex(v)]));
  return { test: 2, typed: true, words, inner };
}

const POWER = { '²': 2, '⁴': 4, '⁵': 5, '⁶': 6, '⁷': 7, '⁸': 8, '⁹': 9 };
const PRELUDE_CLAIMS = [
  [/^By mul1, modulo 2³²−1: the 64-bit product u:l folded as s = u \+ l, plus its carry car\.$/,
    (c) => c.products.some((x) => x.by === 'mul1') && c.products.filter((x) => x.by === 'mul1').every((x) => (x.result - x.a * x.b) % MOD1 === 0n)],
  [/^By mul2, modulo 2³²−2: d = u \+ u with car1 the bit lost, f = d \+ 2·car1, s = f \+ l with its carry car2, and the result s \+ 2·car2\.$/,
    (c) => c.products.some((x) => x.by === 'mul2') && c.products.filter((x) => x.by === 'mul2').every((x) => (x.result - x.a * x.b) % MOD2 === 0n)],
  [/^(H\d) is the xor of (J1|K1)(.) by mul1 and by mul2: where the two differ, it has a 1 bit\.$/,
    (c, m) => m[1] === c.key && H_MADE[m[1]][0] === m[2] && H_MADE[m[1]][1] === POWER[m[3]]],
  [/^Q is \(P \+ 1\)², modulo 2³², which H5 multiplies H0 by\.$/, (c) => c.w.Q === ((c.w.P + 1n) ** 2n) % (MASK + 1n)],
];

// A prelude's lines, read in order: each product's u:l, then its folds.
function preludeLinesHold(lines, c, where) {
  let at = null;  // the product whose folds the lines give
  const matches = (re, line) => re.exec(line);
  for (const line of lines) {
    let m;
    if ((m = matches(new RegExp(`^${HEX} · ${HEX} = u:l = ${HEX} ${HEX}$`), line))) {
      const [a, b, u, l] = [1, 2, 3, 4].map((i) => word(m[i]));
      at = { a, b, u, l, by: null };
      c.products.push(at);
      assert.equal((u << 32n) + l, a * b, `${where}: ${line}`);
      assert.ok(c.pairs.some(([x, y]) => x === a && y === b), `${where}: not this key's operands: ${line}`);
    } else if ((m = matches(new RegExp(`^s = u \\+ l = ${HEX}, car = ([01])$`), line))) {
      at.by = 'mul1';
      assert.equal(word(m[1]), (at.u + at.l) & MASK, `${where}: ${line}`);
      assert.equal(BigInt(m[2]), (at.u + at.l) >> 32n, `${where}: ${line}`);
    } else if ((m = matches(new RegExp(`^mul1 = s \\+ car = ${HEX}$`), line))) {
      at.result = word(m[1]);
      assert.equal(at.result, mul1(at.a, at.b).result, `${where}: ${line}`);
    } else if ((m = matches(new RegExp(`^d = u \\+ u = ${HEX}, car1 = ([01]) \\(the bit lost\\)$`), line))) {
      at.by = 'mul2';
      assert.equal(word(m[1]), (2n * at.u) & MASK, `${where}: ${line}`);
      assert.equal(BigInt(m[2]), at.u >> 31n, `${where}: ${line}`);
    } else if ((m = matches(new RegExp(`^f = d \\+ car1 \\+ car1 = ${HEX}$`), line))) {
      assert.equal(word(m[1]), mul2(at.a, at.b).f, `${where}: ${line}`);
    } else if ((m = matches(new RegExp(`^s = f \\+ l = ${HEX}, car2 = ([01])$`), line))) {
      const x = mul2(at.a, at.b);
      assert.ok(word(m[1]) === x.s && BigInt(m[2]) === x.car2, `${where}: ${line}`);
    } else if ((m = matches(new RegExp(`^mul2 = s \\+ car2 \\+ car2 = ${HEX}$`), line))) {
      at.result = word(m[1]);
      assert.equal(at.result, mul2(at.a, at.b).result, `${where}: ${line}`);
    } else if ((m = matches(new RegExp(`^${HEX} xor ${HEX} = ${HEX}$`), line))) {
      const [key, n] = H_MADE[c.key];
      assert.deepEqual([1, 2, 3].map((i) => word(m[i])),
        [c.w[`${key}_${n}_MUL1`], c.w[`${key}_${n}_MUL2`], c.w[c.key]], `${where}: ${line}`);
    } else if ((m = /^P = ([0-9A-F]+)$/.exec(line))) {
      assert.equal(BigInt(`0x${m[1]}`), c.w.P, `${where}: ${line}`);
    } else if ((m = matches(new RegExp(`^Q = ${HEX}$`), line))) {
      assert.equal(word(m[1]), c.w.Q, `${where}: ${line}`);
    } else {
      assert.fail(`${where}: no computation of this form is known: "${line}"`);
    }
  }
}

test('every sentence and line of a typed prelude\'s explanations holds for its words, edge words included', () => {
  const keys = ['J1_2', 'J1_4', 'H4', 'J1_6', 'H6', 'J1_8', 'H8', 'K1_2', 'K1_4', 'K1_5', 'H0', 'K1_7', 'H7', 'K1_9',
    'H9', 'Q', 'H5'];
  for (const j1 of EDGES) {
    for (const [k1, p] of [[1n, 1n], [0xFFFFFFFFn, 0xFFn], [0x80000000n, 0xFFFFn], [j1, 0n]]) {
      const computed = prelude(j1, k1, p);
      const values = preludeMessage(computed);
      for (const key of keys) {
        const where = `J1 ${hex(j1)} K1 ${hex(k1)} P ${hex(p)}, ${key}`;
        const text = explainOperation('prelude', values, key);
        const pairs = Object.entries(computed.products).filter(([name]) => name === key || name.startsWith(`${key}_`))
          .map(([, x]) => [x.a, x.b]);
        const context = { key, w: computed.w, products: [], pairs };
        assert.ok(text.sentences.length > 0 && text.lines.length > 0, where);
        preludeLinesHold(text.lines, context, where);
        holds(PRELUDE_CLAIMS, text.sentences, context, where);
        if (key.startsWith('H') && key !== 'H5') assert.equal(text.lines.length, 1, `${where}: its two operands`);
      }
    }
  }
});
