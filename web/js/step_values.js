// What one main-loop step takes and makes, described once: the picture's
// labels, the lookups of the values the program sends (by these names), the
// explanations and the tests' lists all follow from here. A value: its name
// in the program's message, the operation that makes it (number and name),
// what it is, its operands (each an input's name or a result's number), the
// column of the published table that holds it, and the name the terminal
// prints it under.
export const STEP_INPUTS = [
  { name: 'X', what: 'the state word X' },
  { name: 'Y', what: 'the state word Y' },
  { name: 'V', what: 'the state word V' },
  { name: 'W', what: 'the word W from the prelude' },
  { name: 'M', what: 'the message block' },
  { name: 'A', what: 'the constant A', constant: true },
  { name: 'B', what: 'the constant B', constant: true },
  { name: 'C', what: 'the constant C', constant: true },
  { name: 'D', what: 'the constant D', constant: true },
];

export const STEP_RESULTS = [
  { name: 'V_CYC', number: 1, op: 'cyc', result: 'V = cyc(V)', operands: ['V'], table: 'V_CYC', printed: 'V' },
  { name: 'E', number: 2, op: 'xor', result: 'E = V xor W', operands: [1, 'W'], table: 'E', printed: 'E' },
  { name: 'X_XOR_M', number: 3, op: 'xor', result: 'X = X xor M', operands: ['X', 'M'], table: 'X_XOR_M', printed: 'X' },
  { name: 'Y_XOR_M', number: 4, op: 'xor', result: 'Y = Y xor M', operands: ['Y', 'M'], table: 'Y_XOR_M', printed: 'Y' },
  { name: 'F_ADD', number: 5, op: 'add', result: 'F = E + Y', operands: [2, 4], table: 'F_ADD', printed: 'F' },
  { name: 'G_ADD', number: 6, op: 'add', result: 'G = E + X', operands: [2, 3], table: 'G_ADD', printed: 'G' },
  { name: 'F_OR', number: 7, op: 'or', result: 'F = F or A', operands: [5, 'A'], table: 'F_OR', printed: 'F' },
  { name: 'G_OR', number: 8, op: 'or', result: 'G = G or B', operands: [6, 'B'], table: 'G_OR', printed: 'G' },
  { name: 'F_AND', number: 9, op: 'and', result: 'F = F and C', operands: [7, 'C'], table: 'F_AND', printed: 'F' },
  { name: 'G_AND', number: 10, op: 'and', result: 'G = G and D', operands: [8, 'D'], table: 'G_AND', printed: 'G' },
  { name: 'X_MUL1', number: 11, op: 'mul1', result: 'X = mul1(X, F)', operands: [3, 9], table: 'X', printed: 'X' },
  { name: 'Y_MUL2A', number: 12, op: 'mul2a', result: 'Y = mul2a(Y, G)', operands: [4, 10], table: 'Y', printed: 'Y' },
];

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
