// What one main-loop step takes and makes, as the table of the values
// (values/values.json, here as value_table.js) describes it: the picture's
// labels, the lookups of the values the program sends (by these names), the
// explanations and the tests' lists all follow from here. A value: its name
// in the program's message, the operation that makes it (number and name),
// what it is, its operands (each an input's name or a result's number), the
// field of the published table that holds it, the name the step gives it
// (printed), and the label each program prints it under (labels).
import { VALUE_TABLE } from './value_table.js';

export const STEP_INPUTS = VALUE_TABLE.step.inputs.map(({ name, what, constant }) =>
  (constant ? { name, what, constant } : { name, what }));

export const STEP_RESULTS = VALUE_TABLE.step.results.map((r) => ({
  name: r.name,
  number: r.number,
  op: r.op,
  result: r.result,
  operands: r.operands,
  table: r.table ? r.table.field : undefined,
  printed: r.result.split(' = ')[0],
  labels: r.printed,
}));

// The inner words of each product, in the order the product makes them.
export const INNER_WORDS = {
  mul1: ['u', 'l', 's', 'car'],
  mul2: ['u', 'l', 'd', 'car1', 'f', 's', 'car2'],
  mul2a: ['u', 'l', 'd', 's', 'car'],
  byt: ['bytes', 'conditioned', 'pat'],
};

// The inner words of a value as the picture's data-inner carries them:
// "u=0000ABCD l=... car=1", in the order given.
export function innerText(fields) {
  if (!fields) return undefined;
  return Object.entries(fields).map(([name, text]) => `${name}=${text}`).join(' ');
}

// A result's value by its number (1 to 12) in the step's message.
export function resultOf(values, number) {
  return values.results[STEP_RESULTS[number - 1].name];
}

// An operand's value: an input by name, a result by number.
export function operandOf(values, operand) {
  return typeof operand === 'number' ? resultOf(values, operand) : values.inputs[operand];
}
