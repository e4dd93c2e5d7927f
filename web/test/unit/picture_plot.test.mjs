// A flipped bit followed through a message: which entries make up the
// message of an entry, the message computed again with the bit flipped
// (here by a computation of the test's own that shows what it was given),
// and the plot of the bits that differ.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { drawPlot, flippedMessage, messageRun, plotCaption } from '../../js/picture_plot.js';

const hex = (n) => (n >>> 0).toString(16).toUpperCase().padStart(8, '0');
const xor = (a, b) => hex(parseInt(a, 16) ^ parseInt(b, 16));

const prelude = (menuTest, words = {}) => ({ kind: 'prelude', values: { test: menuTest, words } });
const step = (menuTest, block, values = {}) => ({ kind: 'step', values: { test: menuTest, block, ...values } });

const runs = [
  ['a message of test 4, from its prelude', [prelude(4), step(4, '1'), step(4, 'S'), step(4, 'T')], 0, [0, 1, 2, 3]],
  ['the same, from its step on T', [prelude(4), step(4, '1'), step(4, 'S'), step(4, 'T')], 3, [0, 1, 2, 3]],
  ['the second message of a session', [prelude(5), step(5, '1'), step(5, 'S'), step(5, 'T'), prelude(4),
    step(4, '1'), step(4, '2'), step(4, 'S'), step(4, 'T')], 6, [4, 5, 6, 7, 8]],
  ['a step of test 3', [step(3, '1')], 0, null],
  ['a prelude of test 2', [prelude(2), step(3, '1')], 0, null],
  ['a message cut short (no T)', [prelude(4), step(4, '1'), step(4, 'S')], 1, null],
  ['a step of test 3 after a message', [prelude(4), step(4, '1'), step(4, 'S'), step(4, 'T'), step(3, '1')], 4, null],
];
for (const [what, entries, index, expected] of runs) {
  test(`the run of ${what}`, () => {
    const run = messageRun(entries, index);
    if (expected === null) {
      assert.equal(run, null);
      return;
    }
    assert.equal(run.prelude, entries[expected[0]]);
    assert.deepEqual(run.steps, expected.slice(1).map((i) => entries[i]));
  });
}

// A computation that shows what it is given: the prelude's words from J and
// K, and each step's X, Y and V from the state and block it was given.
function recorder() {
  const calls = [];
  return {
    calls,
    prelude: async (values, words) => {
      calls.push(['prelude', words]);
      return { words: { ...values.words, X0: words.J, Y0: words.K, V0: '00000010', W: '00000020',
        S: xor(words.J, '0000000F'), T: xor(words.K, '000000F0') } };
    },
    step: async (values, inputs) => {
      calls.push([values.block, inputs]);
      const x = xor(inputs.X, inputs.M);
      const y = xor(inputs.Y, inputs.W);
      return { results: { X_MUL1: x, Y_MUL2A: y, V_CYC: hex(parseInt(inputs.V, 16) + 1) },
        z: values.z ? xor(x, y) : undefined };
    },
  };
}

function message() {
  const words = { J: '00FF00FF', K: '00000000', X0: '11111111', Y0: '22222222', V0: '00000003', W: '00000004',
    S: '0F0F0F0F', T: 'F0F0F0F0' };
  const inputs = { A: 'A0000000', B: 'B0000000', C: 'C0000000', D: 'D0000000' };
  return { prelude: prelude(4, words), steps: [step(4, '1', { inputs: { ...inputs, M: '00000001' } }),
    step(4, '2', { inputs: { ...inputs, M: '00000002' } }), step(4, 'S', { inputs: { ...inputs, M: '0F0F0F0F' } }),
    step(4, 'T', { inputs: { ...inputs, M: 'F0F0F0F0' }, z: '12345678' })] };
}

test('a block\'s M flipped: the session\'s prelude, each step from the one before, only that block\'s M changed', async () => {
  const compute = recorder();
  const out = await flippedMessage(message(), { name: 'M', block: '2', bit: 4 }, compute);
  assert.deepEqual(compute.calls.map(([what]) => what), ['1', '2', 'S', 'T'], 'the prelude is not computed again');
  assert.deepEqual(compute.calls.map(([, inputs]) => inputs.M), ['00000001', '00000012', '0F0F0F0F', 'F0F0F0F0'],
    'the coda\'s blocks are the prelude\'s S and T');
  assert.deepEqual(compute.calls.map(([, inputs]) => [inputs.X, inputs.Y, inputs.V, inputs.W]), [
    ['11111111', '22222222', '00000003', '00000004'],
    ['11111110', '22222226', '00000004', '00000004'],
    ['11111102', '22222222', '00000005', '00000004'],
    ['1E1E1E0D', '22222226', '00000006', '00000004']]);
  assert.equal(compute.calls[0][1].A, 'A0000000', 'the constants as the step had them');
  assert.deepEqual(out.map((o) => o.block), ['1', '2', 'S', 'T']);
  assert.deepEqual(out[3], { block: 'T', X: 'EEEEEEFD', Y: '22222222', Z: 'CCCCCCDF' });
  assert.equal(out[0].Z, undefined);
});

test('the key\'s J flipped: the prelude computed again from the flipped key, its words feeding the steps', async () => {
  const compute = recorder();
  await flippedMessage(message(), { name: 'J', bit: 0 }, compute);
  assert.deepEqual(compute.calls[0], ['prelude', { J: '00FF00FE', K: '00000000' }]);
  assert.deepEqual([compute.calls[1][1].X, compute.calls[1][1].Y, compute.calls[1][1].V], ['00FF00FE', '00000000', '00000010']);
  assert.deepEqual([compute.calls[3][1].M, compute.calls[4][1].M], ['00FF00F1', '000000F0'], 'S and T of the new prelude');
});

test('the plot: a column of 32 cells for X and Y at every block, Z beside the last, the differing bits filled', () => {
  const run = { steps: [step(4, '1', { results: { X_MUL1: '00000000', Y_MUL2A: 'FFFFFFFF' } }),
    step(4, 'T', { results: { X_MUL1: '0000000F', Y_MUL2A: '00000000' }, z: '0000000F' })] };
  const flipped = [{ X: '00000001', Y: 'FFFFFFFF' }, { X: 'F000000F', Y: '00000003', Z: 'F000000C' }];
  const svg = drawPlot(run, flipped, 'Bits & "flips"');
  const columns = [...svg.matchAll(/<g class="plot-column" data-block="([^"]*)" data-word="(\w)" data-differs="(\d+)">(.*?)<\/g>/g)]
    .map(([, block, w, differs, body]) => [block, w, Number(differs), (body.match(/class="differs"/g) || []).length,
      (body.match(/<rect /g) || []).length]);
  assert.deepEqual(columns, [['1', 'X', 1, 1, 32], ['1', 'Y', 0, 0, 32], ['T', 'X', 4, 4, 32], ['T', 'Y', 2, 2, 32],
    ['T', 'Z', 6, 6, 32]]);
  assert.ok(svg.includes('aria-label="Bits &amp; &quot;flips&quot;"'));
  // Each column's left: X and Y of a block side by side, blocks apart, Z further apart.
  const lefts = [...svg.matchAll(/<g class="plot-column"[^>]*><title>[^<]*<\/title><rect x="(\d+)"/g)].map((m) => Number(m[1]));
  assert.deepEqual(lefts.slice(1).map((x, i) => x - lefts[i]), [6, 14, 6, 14]);
});

const captions = [
  [{ name: 'J', bit: 0 }, 'Bits of X, Y and Z that differ, block by block, with bit 0 of J flipped'],
  [{ name: 'K', bit: 31 }, 'Bits of X, Y and Z that differ, block by block, with bit 31 of K flipped'],
  [{ name: 'M', bit: 7, block: '12' }, 'Bits of X, Y and Z that differ, block by block, with bit 7 of block 12\'s M flipped'],
];
for (const [flip, caption] of captions) {
  test(`the plot's caption for ${JSON.stringify(flip)}`, () => assert.equal(plotCaption(flip), caption));
}
