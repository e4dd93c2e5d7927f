// The page's copy of the table of the values is the table as it stands,
// and the table holds together: numbers in order, operands that name an
// input or an earlier result, a label for each program where one prints it.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { readFileSync } from 'node:fs';
import { VALUE_TABLE } from '../../js/value_table.js';
import { STEP_INPUTS, STEP_RESULTS } from '../../js/step_values.js';

const tableFile = new URL('../../../values/values.json', import.meta.url);

test('value_table.js is values/values.json (cmake -P values/value_table_module.cmake writes it)', () => {
  assert.deepEqual(VALUE_TABLE, JSON.parse(readFileSync(tableFile, 'utf8')));
});

test("the step's results are numbered in order, each from inputs and earlier results", () => {
  const inputs = new Set(STEP_INPUTS.map((v) => v.name));
  STEP_RESULTS.forEach((r, i) => {
    assert.equal(r.number, i + 1, r.name);
    assert.ok(r.operands.length >= 1, r.name);
    for (const op of r.operands) {
      assert.ok(typeof op === 'number' ? op >= 1 && op < r.number : inputs.has(op), `${r.name}: operand ${op}`);
    }
  });
  const names = [...inputs, ...STEP_RESULTS.map((r) => r.name)];
  assert.equal(new Set(names).size, names.length, 'every name once');
});

test('every printed value has a label for both programs, each ending as that program prints it', () => {
  const printed = [...VALUE_TABLE.step.results, ...VALUE_TABLE.prelude].filter((v) => v.printed);
  assert.ok(printed.length > 0);
  for (const v of printed) {
    if (v.printed.vantrel !== undefined) assert.match(v.printed.vantrel, /^[A-Za-z0-9]+= $/, v.name);
    if (v.printed.quorrel !== undefined) assert.match(v.printed.quorrel, /^[A-Z0-9]+=$/, v.name);
  }
  for (const r of VALUE_TABLE.step.results.filter((v) => v.printed)) {
    assert.ok(r.printed.vantrel && r.printed.quorrel, `${r.name}: printed by both or neither`);
  }
});
