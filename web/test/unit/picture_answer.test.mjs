// Predict mode's answers: a typed word checked against the program's word
// as each program takes a typed word, the bits that differ (0 the least
// significant), what the page says, and the count of right answers.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { AnswerCount, answerText, checkAnswer } from '../../js/picture_answer.js';

// [typed, truth, program, right, differing]
const checked = [
  ['0000000F', '0000000F', 'vantrel', true, []],
  ['f', '0000000F', 'vantrel', true, [], 'short and lower case, as vantrel reads a word'],
  ['10000000F', '0000000F', 'vantrel', true, [], 'the low 32 bits kept'],
  ['0000000E', '0000000F', 'vantrel', false, [0]],
  ['7FFFFFFF', '80000000', 'vantrel', false, [...Array(32).keys()]],
  ['00010001', '80000001', 'vantrel', false, [16, 31]],
  ['0000000F', '0000000F', 'quorrel', true, []],
  ['0000000f', '0000000F', 'quorrel', false, [5],
    'lower case is the cells quorrel makes of it: f counts 47, so the last cell is 2F, not 0F'],
  ['2CB 2ED 30F 12', '2CB 2ED 30F 12', 'quorrel', true, [], 'cells as quorrel shows them'],
  ['2CB 2ED 30F 13', '2CB 2ED 30F 12', 'quorrel', false, [0]],
  ['2CB 2ED 20F 12', '2CB 2ED 30F 12', 'quorrel', false, [16]],
];
for (const [typed, truth, program, right, differing, what] of checked) {
  test(`${program}: "${typed}" against ${truth}${what ? `: ${what}` : ''}`, () => {
    const result = checkAnswer(typed, truth, program);
    assert.equal(result.right, right);
    assert.deepEqual(result.differing, differing);
  });
}

test('a text that is no word is said so, and not checked', () => {
  for (const typed of ['', '  ', 'G0000000', '12 34']) {
    const result = checkAnswer(typed, '00000000', 'vantrel');
    assert.ok(result.error, typed);
    assert.equal(result.right, undefined);
    assert.equal(answerText(result, 'X'), result.error);
  }
});

test('what the page says: right with the word, else how many and which bits differ', () => {
  assert.equal(answerText(checkAnswer('f', '0000000F'), '7: F = F or A'), 'Right: 7: F = F or A is 0000000F.');
  const one = answerText(checkAnswer('0000000E', '0000000F'), 'F');
  assert.match(one, /1 bit differs \(bit 0;/);
  const three = answerText(checkAnswer('80000003', '00000000'), 'F');
  assert.match(three, /3 bits differ \(bit 0, 1 and 31;/);
  const many = answerText(checkAnswer('FFFFFFFF', '00000000'), 'F');
  assert.match(many, /32 bits differ \(bit 0, 1, 2, 3, 4, 5, 6, 7 and 24 more;/);
});

test('each "?" counts once: right if typed right before it was revealed', () => {
  const count = new AnswerCount();
  count.record(0, '5', 'tried');
  count.record(0, '5', 'right');
  count.record(0, '5', 'tried');      // after it was right: still right
  count.record(0, '6', 'tried');
  count.record(0, '6', 'revealed');
  count.record(0, '6', 'right');      // after the reveal: not right
  count.record(0, '7', 'revealed');   // revealed untried: not an answer
  count.record(1, '5', 'right');      // the same operation of another entry
  assert.equal(count.right, 2);
  assert.equal(count.answered, 3);
  assert.equal(count.text(), 'Right answers: 2 of 3');
});
