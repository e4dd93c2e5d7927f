// The line editing of a line read: what each key echoes and what line it
// gives, as a terminal's canonical mode does.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { LineEditor } from '../../js/line_editor.js';

const RUB_OUT = '\b\x1b[K';

// Types the keys into a fresh editor; the echo and the last result.
function typed(keys) {
  let echo = '';
  const editor = new LineEditor((text) => { echo += text; });
  let result = null;
  for (const key of keys) result = editor.take(key);
  return { echo, result, editor };
}

const cases = [
  { what: 'Enter ends the line', keys: [...'12ab', '\r'], echo: '12ab\r\n', result: { line: '12ab' } },
  { what: 'Enter on nothing gives an empty line', keys: ['\r'], echo: '\r\n', result: { line: '' } },
  { what: 'DEL takes back the last character', keys: [...'12', '\x7f', '3', '\r'],
    echo: `12${RUB_OUT}3\r\n`, result: { line: '13' } },
  { what: 'Ctrl-H does as DEL', keys: [...'ab', '\x08', '\r'], echo: `ab${RUB_OUT}\r\n`, result: { line: 'a' } },
  { what: 'Backspace on an empty line shows nothing', keys: ['\x7f', '\x08', 'x', '\r'], echo: 'x\r\n',
    result: { line: 'x' } },
  { what: 'Ctrl-U takes back the whole line', keys: [...'wrong', '\x15', ...'ok', '\r'],
    echo: `wrong${RUB_OUT.repeat(5)}ok\r\n`, result: { line: 'ok' } },
  { what: 'a control character shows as ^X and is rubbed out in two columns',
    keys: ['a', '\x01', '\x7f', '\r'], echo: `a^A\b\b\x1b[K\r\n`, result: { line: 'a' } },
  { what: 'a tab shows as itself, rubbed out as one column', keys: ['\t', '\x7f', '\r'],
    echo: `\t${RUB_OUT}\r\n`, result: { line: '' } },
  { what: 'a key of a sequence is one key: shown as ^[[B, taken back whole',
    keys: ['1', '\x1b[B', '\x7f', '\r'], echo: `1^[[B${'\b'.repeat(4)}\x1b[K\r\n`, result: { line: '1' } },
  { what: 'a key of a sequence stays in the line it ends', keys: ['\x1b[B', '\r'], echo: '^[[B\r\n',
    result: { line: '\x1b[B' } },
  { what: 'a letter with an accent is one column', keys: ['é', '\x7f', 'e', '\r'], echo: `é${RUB_OUT}e\r\n`,
    result: { line: 'e' } },
  { what: 'Ctrl-D at the start of a line ends the input', keys: ['\x04'], echo: '', result: { end: true } },
  { what: 'Ctrl-D after a Ctrl-U has emptied the line ends the input', keys: ['a', '\x15', '\x04'],
    echo: `a${RUB_OUT}`, result: { end: true } },
  { what: 'Ctrl-D inside a line does nothing', keys: ['a', '\x04'], echo: 'a', result: null },
  { what: 'the line goes on until Enter', keys: [...'abc'], echo: 'abc', result: null },
];

for (const c of cases) {
  test(c.what, () => {
    const { echo, result } = typed(c.keys);
    assert.equal(echo, c.echo);
    assert.deepEqual(result, c.result);
  });
}

test('Ctrl-D inside a line leaves the line as it was', () => {
  const { echo, result } = typed(['a', '\x04', 'b', '\r']);
  assert.equal(echo, 'ab\r\n');
  assert.deepEqual(result, { line: 'ab' });
});

test('each line starts empty after Enter', () => {
  let echo = '';
  const editor = new LineEditor((text) => { echo += text; });
  const lines = [];
  for (const key of [...'12', '\r', '\x7f', ...'3', '\r']) {
    const done = editor.take(key);
    if (done) lines.push(done.line);
  }
  assert.deepEqual(lines, ['12', '3']);
  assert.equal(echo, '12\r\n3\r\n');
});
