// The pictures of a step and of a prelude drawn from their values: every
// value where scripts read it, the operations to step through, the titles.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { STEP_INPUTS, drawStep, stepOperations } from '../../js/step_drawing.js';
import { drawPrelude, preludeOperations } from '../../js/prelude_drawing.js';
import { entryTitle } from '../../js/picture_titles.js';
import { TABLE4_STEP } from './table4_step.mjs';
import { INNER_WORDS, STEP_RESULTS, innerText } from '../../js/step_values.js';

// The elements that carry an attribute, by its value: {name: [{text, inner}]},
// the text the element holds and its data-inner (null where it has none).
function drawnElements(svg, attribute) {
  const found = {};
  const element = new RegExp(`<text([^>]*\\s${attribute}="[^"]*"[^>]*)>([^<]*)<`, 'g');
  for (const [, tag, text] of svg.matchAll(element)) {
    const name = tag.match(new RegExp(`\\s${attribute}="([^"]*)"`))[1];
    const inner = tag.match(/\sdata-inner="([^"]*)"/);
    (found[name] ||= []).push({ text, inner: inner ? inner[1] : null });
  }
  return found;
}

// The texts under each value of an attribute: {name: [texts]}.
function drawn(svg, attribute) {
  return Object.fromEntries(Object.entries(drawnElements(svg, attribute))
    .map(([name, elements]) => [name, elements.map((e) => e.text)]));
}

// The groups of a picture that a class names, each with its opening tag's
// attributes and its markup up to its end.
function groups(svg, kind) {
  return [...svg.matchAll(new RegExp(`<g class="part ${kind}"([^>]*)>(.*?)</g>`, 'g'))]
    .map(([, tag, body]) => ({ attr: (name) => tag.match(new RegExp(`\\s${name}="([^"]*)"`))?.[1], body }));
}

// A distinct word for each name.
const word = (n) => (0x10000000 + n * 0x01010101).toString(16).toUpperCase();

// The inner words of a product, each a distinct word, the carries 0 or 1.
function innerWords(op, seed) {
  return Object.fromEntries(INNER_WORDS[op].map((name, i) => [name, name.startsWith('car') ? String(i % 2)
    : word(seed + i)]));
}

// A step's values by the names of its description; `inner` for the
// products when `withInner`.
function stepValues(withZ, withInner = false) {
  const inputs = Object.fromEntries(STEP_INPUTS.map((name, i) => [name, word(i)]));
  const results = Object.fromEntries(STEP_RESULTS.map((v, i) => [v.name, word(20 + i)]));
  const values = { inputs, results };
  if (withInner) {
    values.inner = Object.fromEntries(STEP_RESULTS.filter((v) => v.op in INNER_WORDS)
      .map((v, i) => [v.name, innerWords(v.op, 50 + 10 * i)]));
  }
  return withZ ? { ...values, z: word(40) } : values;
}

for (const withZ of [true, false]) {
  test(`a step ${withZ ? 'with' : 'without'} Z shows each value once, where scripts read it`, () => {
    const values = stepValues(withZ);
    const svg = drawStep(values, 'Test 3: one step');
    const inputs = Object.fromEntries(Object.entries(values.inputs).map(([name, value]) => [name, [value]]));
    assert.deepEqual(drawn(svg, 'data-input'), inputs);
    assert.deepEqual(drawn(svg, 'data-step'),
      Object.fromEntries(STEP_RESULTS.map((v) => [String(v.number), [values.results[v.name]]])));
    assert.deepEqual(drawn(svg, 'data-output'), withZ ? { Z: [values.z] } : {});
    assert.deepEqual(stepOperations(values).map((op) => op.key),
      [...STEP_RESULTS.map((v) => String(v.number)), ...(withZ ? ['Z'] : [])]);
  });
}

for (const withInner of [true, false]) {
  test(`every result the step's description names is drawn ${withInner ? 'with' : 'without'} its inner words`,
    () => {
      const values = stepValues(false, withInner);
      const svg = drawStep(values);
      const shown = drawnElements(svg, 'data-step');
      for (const v of STEP_RESULTS) {
        const inner = withInner && v.op in INNER_WORDS ? innerText(values.inner[v.name]) : null;
        assert.deepEqual(shown[v.number], [{ text: values.results[v.name], inner }], v.name);
      }
      if (withInner) assert.ok(shown[11][0].inner.startsWith('u='), 'the products carry their inner words');
      // The text alternative says every result with its value.
      const desc = svg.match(/<desc>(.*)<\/desc>/)[1];
      for (const v of STEP_RESULTS) {
        assert.ok(desc.includes(`${v.number}: ${v.result} gives ${values.results[v.name]}`), v.name);
      }
    });
}

test('the step\'s description: results in order, each from inputs or earlier results', () => {
  const inputs = new Set(STEP_INPUTS);
  assert.deepEqual(STEP_RESULTS.map((v) => v.number), STEP_RESULTS.map((_, i) => i + 1), 'numbered 1, 2, ... in order');
  assert.equal(new Set(STEP_RESULTS.map((v) => v.name)).size, STEP_RESULTS.length, 'each result has its own name');
  for (const v of STEP_RESULTS) {
    assert.equal(v.operands.length, v.op === 'cyc' ? 1 : 2, v.name);
    for (const operand of v.operands) {
      assert.ok(typeof operand === 'number' ? operand >= 1 && operand < v.number : inputs.has(operand),
        `${v.name} from ${operand}`);
    }
    assert.ok(v.result.startsWith(`${v.printed} = `), `${v.name} is printed under the name it is given`);
  }
});

const innerTexts = [
  [undefined, undefined],
  [{}, ''],
  [{ u: '0000ABCD', l: '12345678', car: '1' }, 'u=0000ABCD l=12345678 car=1'],
  [{ car: '0', s: 'FFFFFFFF' }, 'car=0 s=FFFFFFFF'],  // in the order given
];
for (const [fields, text] of innerTexts) {
  test(`innerText(${JSON.stringify(fields)})`, () => assert.equal(innerText(fields), text));
}

test('every operation of a step is a node, and each result box belongs to its operation', () => {
  const values = stepValues(true);
  const svg = drawStep(values);
  const nodes = [...svg.matchAll(/data-op="(\w+)"/g)].map((m) => m[1]);
  assert.deepEqual(nodes.filter((n) => n !== 'Z').map(Number).sort((a, b) => a - b),
    STEP_RESULTS.map((v) => v.number));
  assert.equal(nodes.filter((n) => n === 'Z').length, 1, 'Z is formed once');
  const boxes = groups(svg, 'result');
  assert.equal(boxes.length, STEP_RESULTS.length + 1, 'a box for each result and for Z');
  for (const box of boxes) {
    const n = box.body.match(/data-(?:step|output)="(\w+)"/)[1];
    assert.equal(box.attr('data-ops').split(' ')[0], n);
    const value = n === 'Z' ? values.z : values.results[STEP_RESULTS[n - 1].name];
    assert.ok(box.attr('aria-label').endsWith(`: ${value}`), `the box of ${n} is named with its value`);
  }
});

const PRELUDE_WORDS = ['J', 'K', 'J1', 'K1', 'P', 'Q', 'J1_2_MUL1', 'J1_2_MUL2', 'J1_4_MUL1', 'J1_4_MUL2',
  'J1_6_MUL1', 'J1_6_MUL2', 'J1_8_MUL1', 'J1_8_MUL2', 'K1_2_MUL1', 'K1_2_MUL2', 'K1_4_MUL1', 'K1_4_MUL2',
  'K1_5_MUL1', 'K1_5_MUL2', 'K1_7_MUL1', 'K1_7_MUL2', 'K1_9_MUL1', 'K1_9_MUL2', 'H0', 'H4', 'H5', 'H6', 'H7',
  'H8', 'H9', 'X0', 'Y0', 'V0', 'W', 'S', 'T', 'PAT_X0Y0', 'PAT_V0W', 'PAT_ST'];

// The words a prelude's explanation reads: a product's by mul1 and by mul2,
// H5's, and byt's.
const PRELUDE_INNER = { J1_2_MUL1: 'mul1', K1_9_MUL2: 'mul2', H5: 'mul2', P: 'byt', X0: 'byt' };

function preludeValues(typed, withInner = false) {
  const values = { typed, words: Object.fromEntries(PRELUDE_WORDS.map((name, i) => [name, word(i)])) };
  if (withInner) {
    values.inner = Object.fromEntries(Object.entries(PRELUDE_INNER)
      .map(([name, op], i) => [name, innerWords(op, 60 + 10 * i)]));
  }
  return values;
}

for (const typed of [false, true]) {
  test(`a prelude ${typed ? 'from J1, K1 and P as typed' : 'from J and K'} shows its words`, () => {
    const values = preludeValues(typed);
    const shown = drawn(drawPrelude(values), 'data-prelude');
    for (const name of ['J1', 'K1', 'P', 'Q', 'H0', 'H4', 'H5', 'H9', 'X0', 'Y0', 'V0', 'W', 'S', 'T',
      'J1_8_MUL2', 'K1_9_MUL1']) {
      assert.deepEqual(shown[name], [values.words[name]], name);
    }
    for (const [name, texts] of Object.entries(shown)) {
      assert.deepEqual(texts, [values.words[name]], `${name} is drawn once, with its own value`);
    }
    assert.equal('J' in shown && 'K' in shown, !typed, 'J and K are drawn only when the key is conditioned');
    const keys = preludeOperations(values).map((op) => op.key);
    assert.equal(keys[0] === 'byt', !typed);
    assert.deepEqual(keys.slice(-5), ['Q', 'H5', 'X0', 'V0', 'S']);
    assert.equal(new Set(keys).size, keys.length, 'each operation once');
  });
}

for (const [what, draw] of [['step', (title) => drawStep(stepValues(false), title)],
  ['prelude', (title) => drawPrelude(preludeValues(false), title)]]) {
  test(`the title of a ${what} is escaped`, () => {
    const svg = draw('Test <3> & "more"');
    assert.ok(svg.includes('>Test &lt;3&gt; &amp; &quot;more&quot;</text>'));
    assert.ok(svg.includes('aria-label="Test &lt;3&gt; &amp; &quot;more&quot;"'));
    assert.ok(svg.includes('<title>Test &lt;3&gt; &amp; &quot;more&quot;</title>'));
    assert.ok(!svg.includes('<3>'));
  });
}

test('a prelude\'s words carry their inner words where the explanation reads them', () => {
  const values = preludeValues(false, true);
  const shown = drawnElements(drawPrelude(values), 'data-prelude');
  for (const name of PRELUDE_WORDS) {
    const inner = name in PRELUDE_INNER ? innerText(values.inner[name]) : null;
    assert.deepEqual(shown[name], [{ text: values.words[name], inner }], name);
  }
});

// Each test as the menu names it; a test the menu does not name by its number.
const titles = [
  [{ kind: 'prelude', values: { test: 2, typed: true } },
    'Test prelude (Table 3): the prelude from J1, K1 and P as typed'],
  [{ kind: 'prelude', values: { test: 4 } }, 'Test prelude + main + coda (Table 5): the prelude'],
  [{ kind: 'step', values: { test: 3, block: '1' } }, 'Test main (Table 4): one step of the main loop'],
  [{ kind: 'step', values: { test: 4, block: '2' } }, 'Test prelude + main + coda (Table 5): block 2'],
  [{ kind: 'step', values: { test: 5, block: 'S' } },
    'Test and timing of repeated message blocks (Table 6): coda, the step on S'],
  [{ kind: 'step', values: { test: 4, block: 'T' } },
    'Test prelude + main + coda (Table 5): coda, the step on T'],
  [{ kind: 'step', values: { test: 5, block: '17' } },
    'Test and timing of repeated message blocks (Table 6): block 17'],
  [{ kind: 'step', values: { test: 7, block: '1' } }, 'Test 7: block 1'],
];
for (const [entry, title] of titles) {
  test(`the title "${title}"`, () => assert.equal(entryTitle(entry), title));
}

// The fold of each product, beside it while it is lit: its inner words.
test('each product\'s fold of u:l is drawn with its own inner words, for its operation only', () => {
  const svg = drawStep(TABLE4_STEP);
  const folds = groups(svg, 'fold');
  assert.deepEqual(folds.map((f) => f.attr('data-ops')), ['11', '12']);
  const lines = (f) => [...f.body.matchAll(/>([^<]+)</g)].map((m) => m[1]);
  assert.deepEqual(lines(folds[0]), ['u   00000000', 'l   00000031', 's   00000031', 'car 0']);
  assert.deepEqual(lines(folds[1]), ['u   00000000', 'l   00000036', 'd   00000000', 's   00000036', 'car 0']);
  assert.ok(folds.every((f) => f.attr('aria-hidden') === 'true'), 'the explanation says them to a screen reader');
  assert.equal(groups(drawStep({ ...TABLE4_STEP, inner: undefined }), 'fold').length, 0);
});
