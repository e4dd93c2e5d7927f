// The pictures of a step and of a prelude drawn from their values: every
// value where scripts read it, the operations to step through, the titles.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { STEP_INPUTS, drawStep, stepOperations } from '../../js/step_drawing.js';
import { drawPrelude, preludeOperations } from '../../js/prelude_drawing.js';
import { entryTitle } from '../../js/picture_titles.js';

// The texts under each value of an attribute: {name: [texts]}.
function drawn(svg, attribute) {
  const found = {};
  for (const [, name, text] of svg.matchAll(new RegExp(`${attribute}="([^"]*)"[^>]*>([^<]*)<`, 'g'))) {
    (found[name] ||= []).push(text);
  }
  return found;
}

// A distinct word for each name.
const word = (n) => (0x10000000 + n * 0x01010101).toString(16).toUpperCase();

function stepValues(withZ) {
  const inputs = Object.fromEntries(STEP_INPUTS.map((name, i) => [name, word(i)]));
  const results = Array.from({ length: 12 }, (_, i) => word(20 + i));
  return withZ ? { inputs, results, z: word(40) } : { inputs, results };
}

for (const withZ of [true, false]) {
  test(`a step ${withZ ? 'with' : 'without'} Z shows each value once, where scripts read it`, () => {
    const values = stepValues(withZ);
    const svg = drawStep(values, 'Test 3: one step');
    const inputs = Object.fromEntries(Object.entries(values.inputs).map(([name, value]) => [name, [value]]));
    assert.deepEqual(drawn(svg, 'data-input'), inputs);
    assert.deepEqual(drawn(svg, 'data-step'),
      Object.fromEntries(values.results.map((value, i) => [String(i + 1), [value]])));
    assert.deepEqual(drawn(svg, 'data-output'), withZ ? { Z: [values.z] } : {});
    assert.deepEqual(stepOperations(values).map((op) => op.key),
      [...Array.from({ length: 12 }, (_, i) => String(i + 1)), ...(withZ ? ['Z'] : [])]);
  });
}

test('every operation of a step is a node, and each result box belongs to its operation', () => {
  const svg = drawStep(stepValues(true));
  const nodes = [...svg.matchAll(/data-op="(\d+)"/g)].map((m) => Number(m[1])).sort((a, b) => a - b);
  assert.deepEqual(nodes, Array.from({ length: 12 }, (_, i) => i + 1));
  const boxes = [...svg.matchAll(/<g class="part result" data-ops="([^"]*)">.*?data-step="(\d+)"/g)];
  assert.equal(boxes.length, 12);
  for (const [, ops, n] of boxes) assert.equal(ops.split(' ')[0], n);
});

test('the title of a step is escaped', () => {
  const svg = drawStep(stepValues(false), 'Test <3> & "more"');
  assert.ok(svg.includes('>Test &lt;3&gt; &amp; &quot;more&quot;</text>'));
  assert.ok(svg.includes('aria-label="Test &lt;3&gt; &amp; &quot;more&quot;"'));
});

const PRELUDE_WORDS = ['J', 'K', 'J1', 'K1', 'P', 'Q', 'J1_2_MUL1', 'J1_2_MUL2', 'J1_4_MUL1', 'J1_4_MUL2',
  'J1_6_MUL1', 'J1_6_MUL2', 'J1_8_MUL1', 'J1_8_MUL2', 'K1_2_MUL1', 'K1_2_MUL2', 'K1_4_MUL1', 'K1_4_MUL2',
  'K1_5_MUL1', 'K1_5_MUL2', 'K1_7_MUL1', 'K1_7_MUL2', 'K1_9_MUL1', 'K1_9_MUL2', 'H0', 'H4', 'H5', 'H6', 'H7',
  'H8', 'H9', 'X0', 'Y0', 'V0', 'W', 'S', 'T', 'PAT_X0Y0', 'PAT_V0W', 'PAT_ST'];

function preludeValues(typed) {
  return { typed, words: Object.fromEntries(PRELUDE_WORDS.map((name, i) => [name, word(i)])) };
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

const titles = [
  [{ kind: 'prelude', values: { test: 2, typed: true } }, 'Test 2: the prelude from J1, K1 and P as typed'],
  [{ kind: 'prelude', values: { test: 4 } }, 'Test 4: the prelude'],
  [{ kind: 'step', values: { test: 3, block: '1' } }, 'Test 3: one step of the main loop'],
  [{ kind: 'step', values: { test: 4, block: '2' } }, 'Test 4: block 2'],
  [{ kind: 'step', values: { test: 5, block: 'S' } }, 'Test 5: coda, the step on S'],
  [{ kind: 'step', values: { test: 4, block: 'T' } }, 'Test 4: coda, the step on T'],
];
for (const [entry, title] of titles) {
  test(`the title "${title}"`, () => assert.equal(entryTitle(entry), title));
}
