// The screen's text as the page reads it from its terminal's buffer.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { screenText } from '../../js/screen_text.js';

// A terminal whose buffer holds the rows given ({text, wrapped}): the text
// written, then cells never written up to the width. As in xterm.js, a
// trimmed row leaves out only the cells never written, not written spaces.
function terminal(rows, { baseY = 0, cursorY, cursorX, width = 10 }) {
  const lines = rows.map(({ text, wrapped = false }) => ({
    isWrapped: wrapped,
    translateToString(trimRight = false, start = 0, end = width) {
      return (trimRight ? text : text.padEnd(width)).slice(start, end);
    },
  }));
  return { buffer: { active: { baseY, cursorY, cursorX, getLine: (row) => lines[row] } } };
}

const cases = [
  { what: 'one row a line, the last up to the cursor',
    rows: [{ text: 'MENU' }, { text: '1 TEST' }, { text: 'CHOICE? 12' }], at: { cursorY: 2, cursorX: 8 },
    text: 'MENU\n1 TEST\nCHOICE? ' },
  { what: 'spaces typed before the cursor stay', rows: [{ text: 'A=  ' }], at: { cursorY: 0, cursorX: 4 },
    text: 'A=  ' },
  { what: 'cells never written are left out, written spaces kept', rows: [{ text: 'X=1 ' }, { text: '' }],
    at: { cursorY: 1, cursorX: 0 }, text: 'X=1 \n' },
  { what: 'a row the terminal wrapped is joined to the one before',
    rows: [{ text: '0123456789' }, { text: 'ABC', wrapped: true }, { text: 'next' }],
    at: { cursorY: 2, cursorX: 4 }, text: '0123456789ABC\nnext' },
  { what: 'the scrollback counts: the cursor is below baseY',
    rows: [{ text: 'old' }, { text: 'seen' }, { text: 'here' }], at: { baseY: 1, cursorY: 1, cursorX: 2 },
    text: 'old\nseen\nhe' },
  { what: 'rows below the cursor are not read', rows: [{ text: 'one' }, { text: 'two' }, { text: 'junk' }],
    at: { cursorY: 1, cursorX: 3 }, text: 'one\ntwo' },
];

for (const c of cases) {
  test(c.what, () => assert.equal(screenText(terminal(c.rows, c.at)), c.text));
}
