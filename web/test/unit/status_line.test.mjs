// The status line's text for each state of the program: loading, waiting,
// running and working (a quarter of a second after the last answer), ended
// with each status, stopped, lost or unable to run.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { statusText } from '../../js/status_line.js';

// The state program_console.js keeps, running since time 1000.
const running = { status: null, endStatus: null, loading: false, waiting: null, busySince: 1000, replaying: false,
  stopReason: null, lost: false, failure: null };

const states = [
  [{}, 1100, 'vantrel is running'],
  [{}, 1249, 'vantrel is running'],
  [{}, 1250, 'vantrel is working… (a timed run takes two to three seconds; Ctrl-C stops it)'],
  [{ replaying: true }, 2000, 'vantrel is replaying the session…'],
  [{ loading: true }, 5000, 'vantrel is loading…'],
  [{ waiting: 'key' }, 5000, 'vantrel waits for a key press'],
  [{ waiting: 'line' }, 5000, 'vantrel waits for a line (Enter ends it; Backspace and Ctrl-U edit it)'],
  [{ endStatus: 0 }, 5000, 'vantrel has ended; its last output is being drawn…'],
  [{ status: 0 }, 5000, 'vantrel ended normally (status 0). Press Restart to run it again.'],
  [{ status: 1 }, 5000, 'vantrel ended: its input ended (status 1). Press Restart to run it again.'],
  [{ status: 2 }, 5000, 'vantrel ended: a number out of range (status 2). Press Restart to run it again.'],
  [{ status: 130 }, 5000, 'vantrel was ended by Ctrl-C (status 130). Press Restart to run it again.'],
  [{ status: 3 }, 5000, 'vantrel ended with status 3. Press Restart to run it again.'],
  [{ status: 130, stopReason: 'the page was left' }, 5000,
    'vantrel was stopped: the page was left. Press Restart to run it again.'],
  [{ stopReason: 'the page was left' }, 1100, 'vantrel is running'],
  [{ lost: true, waiting: 'line' }, 5000, 'vantrel stopped unexpectedly. Press Restart to run it again.'],
  [{ failure: 'no WebAssembly', loading: true }, 5000, 'vantrel could not run: no WebAssembly'],
];
for (const [state, now, text] of states) {
  test(`${JSON.stringify(state)} at ${now}: "${text}"`, () => {
    assert.equal(statusText('vantrel', { ...running, ...state }, now,
      '(a timed run takes two to three seconds; Ctrl-C stops it)'), text);
  });
}

test('a program with no note on its runs is just working', () => {
  assert.equal(statusText('quorrel', running, 9000), 'quorrel is working… ');
});
