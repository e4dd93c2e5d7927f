// The lines each program prints for a step and a prelude, word for word as
// on its screen (vantrel's words without leading zeros, quorrel's in byte
// groups), and the rows of the terminal's buffer where they are found: here
// the example sessions' recorded screens, in a stand-in for the terminal.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { readFileSync } from 'node:fs';
import { findRows, printedEntryLines, printedLines, printedPreludeLines } from '../../js/picture_lines.js';
import { TABLE4_STEP } from './table4_step.mjs';

const examples = new URL('../../../examples/', import.meta.url);

const TABLE4 = TABLE4_STEP;
const QUORREL_TABLE4 = { ...TABLE4, z: undefined };  // quorrel's test 3 forms no Z

// Table 3's first column: J1, K1 and P typed.
const TABLE3 = {
  test: 2, typed: true,
  words: { J1: '00000100', K1: '00000080', P: '00000001', Q: '00000004', H4: '00000003', H6: '00030000',
    H8: '00000005', H0: '00000018', H5: '00000060', H7: '00060000', H9: '80000002', X0: '01030703', Y0: '1D3B7760',
    PAT_X0Y0: '000000EE', V0: '0103050B', W: '17065DBB', PAT_V0W: '000000BB', S: '01030705', T: '80397302',
    PAT_ST: '000000E6' },
};

const stepCases = [
  ['vantrel', TABLE4, [
    [['1'], 'V= 6'], [['2'], 'E= 5'], [['3', '4'], 'X= 7   Y= 6'], [['5', '6'], 'F= B   G= C'],
    [['7', '8'], 'F= F   G= D'], [['9', '10'], 'F= 7   G= 9'], [['11', '12'], 'X= 31   Y= 36'], [['Z'], 'Z= 7']]],
  ['quorrel', QUORREL_TABLE4, [
    [['1'], 'V=00 00 00 06'], [['2'], 'E=00 00 00 05'], [['3'], 'X=00 00 00 07'], [['4'], 'Y=00 00 00 06'],
    [['5'], 'F=00 00 00 0B'], [['6'], 'G=00 00 00 0C'], [['7'], 'F=00 00 00 0F'], [['8'], 'G=00 00 00 0D'],
    [['9'], 'F=00 00 00 07'], [['10'], 'G=00 00 00 09'], [['11'], 'X=00 00 00 31'], [['12'], 'Y=00 00 00 36']]],
  // A block of tests 4 and 5 prints only X and Y; the coda's last step Z too.
  ['vantrel', { ...TABLE4, test: 4, z: undefined }, [[['11', '12'], 'X= 31  Y= 36']]],
  ['vantrel', { ...TABLE4, test: 4, z: undefined, results: { ...TABLE4.results, X_MUL1: '00000000' } },
    [[['11', '12'], 'X= 0  Y= 36']]],
  ['vantrel', { ...TABLE4, test: 5, block: 'T', z: 'F14D6E28' }, [[['11', '12'], 'X= 31  Y= 36'], [['Z'], 'Z= F14D6E28']]],
  ['quorrel', { ...TABLE4, test: 4, block: 'T', z: '0000F00D' },
    [[['11'], 'X=00 00 00 31'], [['12'], 'Y=00 00 00 36'], [['Z'], 'Z=00 00 F0 0D']]],
];
for (const [program, values, expected] of stepCases) {
  test(`${program} prints a step of test ${values.test}${values.z ? ' with Z' : ''} as on its screen`, () => {
    const lines = printedLines(program, values);
    assert.deepEqual(lines.map((l) => [l.ops.map(String), l.text]), expected);
    assert.deepEqual(printedEntryLines(program, { kind: 'step', values }), lines);
  });
}

test('a word of quorrel\'s cells is printed as it came', () => {
  const values = { ...QUORREL_TABLE4, test: 4, results: { ...TABLE4.results, X_MUL1: '2CB 2ED 30F 12' } };
  assert.equal(printedLines('quorrel', values)[0].text, 'X=2CB 2ED 30F 12');
});

const preludeCases = [
  ['vantrel', TABLE3, [
    [['H4'], 'H4= 3'], [['H6'], 'H6= 30000'], [['H8'], 'H8= 5'], [['H0'], 'Hd= 18'], [['H5'], 'H5= 60'],
    [['H7'], 'H7= 60000'], [['H9'], 'H9= 80000002'], [['X0'], 'X0= 1030703  Y0= 1D3B7760  PAT= EE'],
    [['V0'], 'V0= 103050B  W= 17065DBB  PAT= BB'], [['S'], 'S= 1030705  T= 80397302  PAT= E6']]],
  ['quorrel', TABLE3, [
    [['Q'], 'Q=00 00 00 04'], [['H4'], 'H4=00 00 00 03'], [['H6'], 'H6=00 03 00 00'], [['H8'], 'H8=00 00 00 05'],
    [['H0'], 'HD=00 00 00 18'], [['H5'], 'H5=00 00 00 60'], [['H7'], 'H7=00 06 00 00'], [['H9'], 'H9=80 00 00 02'],
    [['X0'], 'X0=01 03 07 03'], [['X0'], 'Y0=1D 3B 77 60'], [['X0'], 'PAT=00 00 00 EE'],
    [['V0'], 'V0=01 03 05 0B'], [['V0'], 'W=17 06 5D BB'], [['V0'], 'PAT=00 00 00 BB'],
    [['S'], 'S=01 03 07 05'], [['S'], 'T=80 39 73 02'], [['S'], 'PAT=00 00 00 E6']]],
];
for (const [program, values, expected] of preludeCases) {
  test(`${program} prints a prelude from J1, K1 and P as typed as on its screen`, () => {
    const lines = printedPreludeLines(program, values);
    assert.deepEqual(lines.map((l) => [l.ops, l.text]), expected);
    assert.deepEqual(printedEntryLines(program, { kind: 'prelude', values }), lines);
  });
}

// Where byt made J1, K1 and P from the key, the line that printed them
// comes first: vantrel's P, quorrel's PAT, J1 and K1 (after Q).
const keyed = { ...TABLE3, test: 4, typed: false, words: { ...TABLE3.words, J1: '01FF01FF', K1: '00000001', P: '000000FF' } };
const keyedCases = [
  ['vantrel', [[['byt'], 'P= FF'], [['H4'], 'H4= 3']]],
  ['quorrel', [[['byt'], 'PAT=00 00 00 FF'], [['Q'], 'Q=00 00 00 04'], [['byt'], 'J1=01 FF 01 FF'],
    [['byt'], 'K1=00 00 00 01'], [['H4'], 'H4=00 00 00 03']]],
];
for (const [program, expected] of keyedCases) {
  test(`${program} prints what byt made of the key`, () => {
    const lines = printedPreludeLines(program, keyed);
    assert.deepEqual(lines.slice(0, expected.length).map((l) => [l.ops, l.text]), expected);
  });
}

// A stand-in for the terminal: its buffer's rows, as xterm.js reads them.
function terminalOf(rows) {
  return { buffer: { active: { length: rows.length, getLine: (i) => ({ translateToString: () => rows[i] }) } } };
}

const screenRows = (program, table) => readFileSync(new URL(`${program}/table${table}.screen`, examples), 'utf8')
  .replace(/\r/g, '').split('\n');

// The recorded screens of Table 4 and Table 3: every line of the first
// column is found at the row of the screen that printed it.
const screenCases = [
  ['vantrel', 4, printedLines('vantrel', TABLE4)],
  ['quorrel', 4, printedLines('quorrel', QUORREL_TABLE4)],
  ['vantrel', 3, printedPreludeLines('vantrel', TABLE3)],
  ['quorrel', 3, printedPreludeLines('quorrel', TABLE3)],
];
for (const [program, table, lines] of screenCases) {
  test(`the lines of Table ${table}'s first column are the rows of ${program}'s screen that printed them`, () => {
    const rows = screenRows(program, table);
    const found = findRows(terminalOf(rows), lines, 0);
    const keys = [...new Set(lines.flatMap((l) => l.ops.map(String)))];
    assert.deepEqual(Object.keys(found).sort(), keys.sort());
    for (const line of lines) {
      for (const op of line.ops) {
        assert.ok(found[op].some((row) => rows[row].trimEnd() === line.text), `${op}: ${line.text}`);
      }
    }
    const first = found[lines[0].ops[0]][0];
    assert.ok(rows.slice(0, first).every((row) => row.trimEnd() !== lines[0].text), 'the first column is the first found');
  });
}

test('the same lines printed again are found by their occurrence, three other rows between at most', () => {
  const lines = [{ ops: ['1'], text: 'V= 6' }, { ops: ['2'], text: 'E= 5' }];
  const rows = ['V= 6', 'E= 5', 'menu', 'V= 6', 'a heading', 'a time', 'another', 'E= 5  ',
    'V= 6', 'one', 'two', 'three', 'four', 'E= 5'];
  const terminal = terminalOf(rows);
  assert.deepEqual(findRows(terminal, lines, 0), { 1: [0], 2: [1] });
  assert.deepEqual(findRows(terminal, lines, 1), { 1: [3], 2: [7] }, 'three rows between, and the row\'s end trimmed');
  assert.deepEqual(findRows(terminal, lines, 2), {}, 'four rows between: no match');
  assert.deepEqual(findRows(terminalOf(['V= 6', 'E= 6']), lines, 0), {}, 'a line with another value is no match');
});

test('a line of two results gives both operations its row', () => {
  const lines = printedLines('vantrel', { ...TABLE4, test: 4, z: undefined });
  assert.deepEqual(findRows(terminalOf(['Enter M', 'X= 31  Y= 36 ']), lines, 0), { 11: [1], 12: [1] });
});
