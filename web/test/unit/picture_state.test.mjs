// The picture's state: the entries the program reports and which is drawn
// when, the one shown and the operation lit, Next and Previous, predict's
// hidden results, a beat of play, the words the student edits or flips and
// which flip is followed through a message.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { PictureState, flippedValue } from '../../js/picture_state.js';
import { STEP_INPUTS, STEP_RESULTS } from '../../js/step_values.js';

const word = (n) => (0x10000000 + n * 0x01010101).toString(16).toUpperCase();

function step(test3 = true, { block = '1', z = null, seed = 0 } = {}) {
  const values = {
    test: test3 ? 3 : 4, block,
    inputs: Object.fromEntries(STEP_INPUTS.map((v, i) => [v.name, word(seed + i)])),
    results: Object.fromEntries(STEP_RESULTS.map((v, i) => [v.name, word(seed + 20 + i)])),
  };
  if (z) values.z = z;
  return values;
}

function prelude(typed, menuTest = 2) {
  const names = ['J', 'K', 'J1', 'K1', 'P', 'Q', 'H0', 'H4', 'H5', 'X0', 'Y0', 'V0', 'W', 'S', 'T'];
  return { test: menuTest, typed, words: Object.fromEntries(names.map((name, i) => [name, word(40 + i)])) };
}

const STEP_KEYS = STEP_RESULTS.map((r) => String(r.number));
const LAST = STEP_KEYS.length - 1;  // the index of the step's last operation

test('many entries in a row are drawn once, the newest; a choice or a new session stands over it', () => {
  const model = new PictureState();
  assert.equal(model.add('prelude', prelude(false, 4)), true, 'the first entry asks for a drawing');
  assert.equal(model.add('step', step(false)), false, 'one is already to come');
  assert.equal(model.addZ({ test: 4, z: '01234567' }), false);
  assert.equal(model.entries[1].values.z, '01234567', 'Z goes to the step before it');
  assert.equal(model.takeNewest(), 1);
  assert.equal(model.takeNewest(), null, 'drawn once');
  assert.equal(model.addZ({ test: 4, z: 'FFFFFFFF' }), true, 'a Z after the drawing asks for another');
  model.choose();
  assert.equal(model.takeNewest(), null, 'the entry chosen stands');
  model.add('step', step());
  model.reset();
  assert.equal(model.takeNewest(), null, 'a new session');
  assert.deepEqual(model.entries, []);
});

const zIgnored = [
  ['no entry', [], { test: 3, z: '00000001' }],
  ['after a prelude', [['prelude', prelude(false, 4)]], { test: 4, z: '00000001' }],
  ['of another test', [['step', step()]], { test: 4, z: '00000001' }],
];
for (const [what, entries, detail] of zIgnored) {
  test(`a Z ${what} is ignored`, () => {
    const model = new PictureState();
    for (const [kind, values] of entries) model.add(kind, values);
    model.takeNewest();
    assert.equal(model.addZ(detail), false);
    assert.ok(model.entries.every((e) => e.values.z === undefined));
  });
}

test('showing an entry lights no operation and drops a flip and its plot; one out of range changes nothing', () => {
  const model = new PictureState();
  model.add('step', step());
  model.add('step', step(true, { z: '00000007' }));
  assert.equal(model.show(2), false);
  assert.equal(model.show(-1), false);
  assert.equal(model.shown, -1);
  assert.equal(model.operationKey(), null, 'nothing shown');
  model.show(1);
  model.focus(4);
  model.setFlipped(model.entry, { name: 'M', bit: 3, values: step() });
  model.setPlot({ name: 'M', bit: 3, blocks: ['1'] });
  assert.equal(model.operationKey(), '5');
  assert.equal(model.show(1), true);
  assert.deepEqual([model.operation, model.entry.flipped, model.plot], [null, null, null]);
  assert.deepEqual(model.operations().map((op) => op.key), [...STEP_KEYS, 'Z']);
  model.show(0);
  assert.deepEqual(model.operations().map((op) => op.key), STEP_KEYS, 'no Z where the step formed none');
});

// Next (1) and Previous (-1) from an operation (null: all) of a step
// without Z.
const moves = [
  [null, 1, 0], [null, -1, LAST], [0, 1, 1], [0, -1, 0], [5, 1, 6], [5, -1, 4], [LAST, 1, LAST], [LAST, -1, LAST - 1],
];
for (const [from, by, to] of moves) {
  test(`from operation ${from} by ${by} to ${to}`, () => {
    const model = new PictureState();
    model.add('step', step());
    model.show(0);
    model.focus(from);
    assert.equal(model.moved(by), to);
  });
}

test('operations by key: a step\'s numbers and Z, a prelude\'s keys, null for none', () => {
  const model = new PictureState();
  model.add('step', step(true, { z: '00000001' }));
  model.add('prelude', prelude(false, 4));
  model.show(0);
  assert.deepEqual(['1', STEP_KEYS[LAST], 'Z', 'byt', ''].map((key) => model.indexOfKey(key)),
    [0, LAST, LAST + 1, null, null]);
  model.show(1);
  assert.deepEqual(['byt', 'J1_2', 'H0', 'S', '1'].map((key) => model.indexOfKey(key)),
    [0, 1, model.operations().findIndex((op) => op.key === 'H0'), model.operations().length - 1, null]);
});

test('predict hides every result from the operation after the one lit, and nothing when off', () => {
  const model = new PictureState();
  model.add('step', step(true, { z: '00000001' }));
  model.show(0);
  assert.deepEqual([...model.hiddenKeys()], [], 'predict is off');
  assert.equal(model.togglePredict(), null, 'on: from all operations again');
  assert.deepEqual([...model.hiddenKeys()], [...STEP_KEYS, 'Z']);
  model.focus(0);
  assert.deepEqual([...model.hiddenKeys()], [...STEP_KEYS.slice(1), 'Z']);
  model.focus(LAST - 1);
  assert.deepEqual([...model.hiddenKeys()], [STEP_KEYS[LAST], 'Z']);
  assert.deepEqual([model.isHidden(STEP_KEYS[LAST - 1]), model.isHidden(STEP_KEYS[LAST])], [false, true]);
  model.focus(LAST + 1);
  assert.deepEqual([...model.hiddenKeys()], []);
  assert.equal(model.togglePredict(), LAST + 1, 'off: the operation lit stays');
  assert.equal(model.isHidden('Z'), false);
});

test('the next "?" is the operation after the one lit; a right answer reveals it, each counted once', () => {
  const model = new PictureState();
  model.add('step', step(true, { z: '00000001' }));
  model.add('prelude', prelude(true));
  model.show(0);
  assert.equal(model.nextHidden(), null, 'predict is off');
  assert.equal(model.answered(true), null, 'nothing to answer');
  model.togglePredict();
  assert.equal(model.nextHidden(), 0);
  assert.equal(model.answered(false), null, 'a wrong answer stays');
  assert.equal(model.answered(true), 0, 'a right one lights its operation');
  model.focus(0);
  assert.equal(model.nextHidden(), 1);
  assert.equal(model.revealed(), 1);
  model.focus(1);
  assert.equal(model.answered(true), 2);
  model.focus(12);
  assert.equal(model.nextHidden(), null, 'Z reached: every word shown');
  assert.equal(model.revealed(), null);
  assert.deepEqual([model.answers.right, model.answers.answered], [2, 2], 'operation 2 was revealed untried');
  model.show(1);
  assert.equal(model.operations()[model.nextHidden()].key, 'J1_2', 'a typed prelude asks for J1² first');
  model.answered(true);
  assert.deepEqual([model.answers.right, model.answers.answered], [3, 3], 'over the session');
});

test('what can be read beside the picture leaves out the words still hidden', () => {
  const model = new PictureState();
  model.add('step', step(true, { z: '00000001' }));
  model.add('prelude', prelude(false, 4));
  model.show(0);
  assert.equal(model.readableValues(), model.entry.values, 'predict off: everything');
  model.togglePredict();
  model.focus(4);
  const readable = model.readableValues();
  assert.deepEqual(Object.keys(readable.results), STEP_RESULTS.slice(0, 5).map((r) => r.name));
  assert.equal(readable.z, undefined);
  assert.deepEqual(readable.inputs, model.entry.values.inputs);
  model.show(1);
  model.focus(0);  // byt: J1, K1 and P shown, nothing after
  assert.deepEqual(Object.keys(model.readableValues().words), ['J', 'K', 'J1', 'K1', 'P']);
});

test('predict in a prelude: what byt makes of the key first, nothing of a typed key', () => {
  const model = new PictureState();
  model.add('prelude', prelude(false, 4));
  model.add('prelude', prelude(true));
  model.show(0);
  model.togglePredict();
  const keys = model.operations().map((op) => op.key);
  assert.deepEqual([...model.hiddenKeys()], keys);
  model.focus(0);
  assert.equal(model.isHidden('byt'), false);
  assert.ok(model.isHidden('J1_2'));
  model.show(1);
  assert.equal(model.isHidden('byt'), false, 'typed: no byt to hide');
  assert.ok(model.isHidden('J1_2'));
});

test('play steps on to the last operation, stops there and waits while nothing is shown', () => {
  const model = new PictureState();
  model.setPlaying(true);
  assert.equal(model.playStep(), 'wait');
  model.add('step', step());
  model.show(0);
  const beats = [];
  for (let i = 0; i < STEP_KEYS.length + 2 && model.playing; i += 1) {
    const beat = model.playStep();
    beats.push(beat);
    if (beat === 'next') model.focus(model.moved(1));
  }
  assert.deepEqual(beats, [...Array(STEP_KEYS.length).fill('next'), 'stop']);
  assert.equal(model.operation, LAST);
  assert.equal(model.playing, false);
});

test('the modes and forms toggle, and a new session turns them all off', () => {
  const model = new PictureState();
  model.toggleBits();
  model.togglePredict();
  model.setPlaying(true);
  model.toggleEditing();
  model.toggleFlipping();
  assert.deepEqual([model.bits, model.predict, model.playing, model.editing, model.flipping], [true, true, true, true, true]);
  model.toggleEditing();
  model.openEditing();
  model.openEditing();
  assert.equal(model.editing, true, 'a double click opens the form, open or not');
  model.toggleFlipping();
  assert.equal(model.flipping, false);
  model.add('step', step());
  model.show(0);
  model.reset();
  assert.deepEqual([model.bits, model.predict, model.playing, model.editing, model.flipping, model.shown, model.operation],
    [false, false, false, false, false, -1, null]);
});

test('the student\'s words: edited in eight upper-case digits, shown until Back, the session\'s kept', () => {
  const model = new PictureState();
  const values = step();
  model.add('step', values);
  model.show(0);
  assert.deepEqual(Object.keys(model.editable()), ['X', 'Y', 'V', 'W', 'M', 'A', 'B', 'C', 'D']);
  const words = model.studentWords({ X: ' abc ', M: 'FFFFFFFF' });
  assert.deepEqual(words, { ...model.editable(), X: '00000ABC', M: 'FFFFFFFF' });
  // vantrel keeps the low 32 bits of a longer word; quorrel takes the first
  // eight characters, a lower-case one as the cells it makes of it.
  assert.deepEqual(model.studentWords({ X: '123456789' }), { ...model.editable(), X: '23456789' });
  const quorrel = new PictureState('quorrel');
  quorrel.add('step', values);
  quorrel.show(0);
  assert.deepEqual(quorrel.studentWords({ X: '123456789', A: 'abcdef12' }),
    { ...quorrel.editable(), X: '12345678', A: '2CB 2ED 30F 12' });
  const edited = step(true, { seed: 7 });
  model.setFlipped(model.entry, { name: 'X', bit: 1, values: step() });
  model.setStudent(model.entry, edited);
  assert.equal(model.valuesOf(), edited);
  assert.equal(model.entry.flipped, null, 'a flip is of the values it was made on');
  assert.equal(model.editable().X, edited.inputs.X, 'the next edit starts from the student\'s words');
  const changed = Object.keys(edited.inputs).filter((name) => edited.inputs[name] !== values.inputs[name]
    && Object.keys(model.editable()).includes(name));
  assert.deepEqual(Object.keys(model.studentChanges()).sort(), changed.sort(), 'the words that differ, for a link');
  for (const name of changed) assert.equal(model.studentChanges()[name], edited.inputs[name]);
  model.backToSession();
  assert.deepEqual(model.studentChanges(), {});
  assert.equal(model.valuesOf(), values);
  assert.equal(model.entry.values, values);
});

const refused = [
  [{ Q: '1' }, /Q: not a word of this step in hexadecimal: 1/],
  [{ X: 'G' }, /X: not a word/],
  [{ X: '' }, /X: not a word/],
];
for (const [changes, refusal] of refused) {
  test(`an edit ${JSON.stringify(changes)} is refused`, () => {
    const model = new PictureState();
    model.add('step', step());
    model.show(0);
    assert.throws(() => model.studentWords(changes), refusal);
  });
}

test('a flip: one bit of one word; a word not there or a bit out of range is refused', () => {
  const model = new PictureState();
  assert.throws(() => model.flipWords('M', 0), /no prelude or step is shown/);
  model.add('prelude', prelude(true));
  model.show(0);
  assert.equal(model.editable().K1, '3B2B2B2B');
  assert.deepEqual(model.flipWords('K1', 31), { J1: '3A2A2A2A', K1: 'BB2B2B2B', P: '3C2C2C2C' });
  assert.deepEqual(model.flipWords('P', 0), { J1: '3A2A2A2A', K1: '3B2B2B2B', P: '3C2C2C2D' });
  assert.throws(() => model.flipWords('J', 0), /no bit 0 of J to flip/, 'a typed prelude starts from J1, K1 and P');
  assert.throws(() => model.flipWords('K1', 32), /no bit 32 of K1/);
  assert.throws(() => model.flipWords('K1', -1), /no bit -1 of K1/);
  model.setFlipped(model.entry, { name: 'K1', bit: 31, values: prelude(true) });
  model.setPlot({ name: 'K1', bit: 31, blocks: [] });
  model.clearFlip();
  assert.deepEqual([model.entry.flipped, model.plot], [null, null]);
});

// A message of test 4: its prelude, blocks 1 and 2, the coda's S and T.
function message(menuTest = 4) {
  const model = new PictureState();
  model.add('prelude', prelude(false, menuTest));
  for (const block of ['1', '2', 'S', 'T']) model.add('step', { ...step(false, { block }), test: menuTest });
  return model;
}

const plots = [
  ['J of the prelude', 0, 'J', 5, { name: 'J', bit: 5 }, 'with bit 5 of J flipped'],
  ['K of the prelude', 0, 'K', 31, { name: 'K', bit: 31 }, 'with bit 31 of K flipped'],
  ['M of block 2', 2, 'M', 0, { name: 'M', bit: 0, block: '2' }, 'with bit 0 of block 2\'s M flipped'],
  ['J from a block', 1, 'J', 3, { name: 'J', bit: 3 }, 'with bit 3 of J flipped'],
];
for (const [what, index, name, bit, flip, caption] of plots) {
  test(`a flip of ${what} is followed through the message`, () => {
    const model = message();
    model.show(index);
    const wanted = model.plotFor(name, bit);
    assert.deepEqual(wanted.flip, flip);
    assert.equal(wanted.caption, `Bits of X, Y and Z that differ, block by block, ${caption}`);
    assert.equal(wanted.run.prelude, model.entries[0]);
    assert.deepEqual(wanted.run.steps.map((s) => s.values.block), ['1', '2', 'S', 'T']);
  });
}

const noPlots = [
  ['X of a block', () => message(), 1, 'X'],
  ['M of the coda\'s S', () => message(), 3, 'M'],
  ['M of the prelude', () => message(), 0, 'M'],
  ['a step of test 3', () => {
    const model = new PictureState();
    model.add('step', step());
    return model;
  }, 0, 'M'],
  ['a message of test 2', () => message(2), 1, 'M'],
];
for (const [what, make, index, name] of noPlots) {
  test(`no plot for a flip of ${what}`, () => {
    const model = make();
    model.show(index);
    assert.equal(model.plotFor(name, 1), null);
  });
}

test('no plot for an entry the student edited', () => {
  const model = message();
  model.show(1);
  model.setStudent(model.entry, step(false, { seed: 3 }));
  assert.equal(model.plotFor('M', 1), null);
});

test('the value under a drawn value\'s name in the flipped computation', () => {
  const s = step(true, { z: '00000009' });
  const p = prelude(false);
  const cases = [
    [s, { step: '1' }, s.results.V_CYC], [s, { step: '12' }, s.results.Y_MUL2A], [s, { input: 'M' }, s.inputs.M],
    [s, { output: 'Z' }, '00000009'], [p, { prelude: 'H4' }, p.words.H4], [p, {}, undefined],
  ];
  for (const [values, ref, expected] of cases) assert.equal(flippedValue(values, ref), expected, JSON.stringify(ref));
});
