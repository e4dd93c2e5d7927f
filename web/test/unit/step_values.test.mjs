// The step's description as the page reads it from the table of the
// values: the inputs and which are constants, each result's name, operation,
// field and the labels the programs print it under, and the lookups of the
// values in a step's message by number and by operand.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { INNER_WORDS, STEP_INPUTS, STEP_RESULTS, operandOf, resultOf } from '../../js/step_values.js';

test('the inputs in the order of the message, A to D the constants', () => {
  assert.deepEqual(STEP_INPUTS.map((v) => v.name), ['X', 'Y', 'V', 'W', 'M', 'A', 'B', 'C', 'D']);
  assert.deepEqual(STEP_INPUTS.filter((v) => v.constant).map((v) => v.name), ['A', 'B', 'C', 'D']);
  assert.ok(STEP_INPUTS.every((v) => typeof v.what === 'string' && v.what.length > 0));
});

test('each result: its operation, its operands, the table\'s field, the name it is given and its labels', () => {
  // The algorithm's twelve, in its order; a value added to the step comes after them.
  assert.deepEqual(STEP_RESULTS.slice(0, 12).map((v) => [v.number, v.name, v.op, v.operands, v.table, v.printed]), [
    [1, 'V_CYC', 'cyc', ['V'], 'V_CYC', 'V'], [2, 'E', 'xor', [1, 'W'], 'E', 'E'],
    [3, 'X_XOR_M', 'xor', ['X', 'M'], 'X_XOR_M', 'X'], [4, 'Y_XOR_M', 'xor', ['Y', 'M'], 'Y_XOR_M', 'Y'],
    [5, 'F_ADD', 'add', [2, 4], 'F_ADD', 'F'], [6, 'G_ADD', 'add', [2, 3], 'G_ADD', 'G'],
    [7, 'F_OR', 'or', [5, 'A'], 'F_OR', 'F'], [8, 'G_OR', 'or', [6, 'B'], 'G_OR', 'G'],
    [9, 'F_AND', 'and', [7, 'C'], 'F_AND', 'F'], [10, 'G_AND', 'and', [8, 'D'], 'G_AND', 'G'],
    [11, 'X_MUL1', 'mul1', [3, 9], 'X', 'X'], [12, 'Y_MUL2A', 'mul2a', [4, 10], 'Y', 'Y']]);
  for (const v of STEP_RESULTS.filter((r) => r.labels)) {
    assert.deepEqual(v.labels, { vantrel: `${v.printed}= `, quorrel: `${v.printed}=` }, v.name);
  }
  assert.ok(STEP_RESULTS.filter((v) => v.op in INNER_WORDS).every((v) => ['mul1', 'mul2a'].includes(v.op)));
});

test('a result by its number, an operand by its input\'s name or its result\'s number', () => {
  const values = { inputs: { V: '00000003', W: '0000000A', A: '02040801' },
    results: { V_CYC: '00000006', E: '0000000C', F_ADD: '12345678', Y_MUL2A: '00000036' } };
  assert.deepEqual([1, 2, 5, 12].map((n) => resultOf(values, n)), ['00000006', '0000000C', '12345678', '00000036']);
  assert.deepEqual(STEP_RESULTS[6].operands.map((op) => operandOf(values, op)), ['12345678', '02040801']);
  assert.deepEqual(STEP_RESULTS[1].operands.map((op) => operandOf(values, op)), ['00000006', '0000000A']);
  assert.equal(operandOf(values, 'M'), undefined, 'an input the message lacks');
});
