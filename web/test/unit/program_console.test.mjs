// The page's side of a program: the keys queued for its reads, a line read
// edited and echoed, a key read answered by one key, unechoed, and the end of
// the program. A stand-in worker records what the page sends the program.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { ProgramConsole } from '../../js/program_console.js';

class FakeWorker {
  constructor() {
    this.sent = [];
    this.terminated = false;
  }

  postMessage(message) {
    this.sent.push(message);
  }

  terminate() {
    this.terminated = true;
  }

  // The program's message to the page.
  tell(message) {
    this.onmessage({ data: message });
  }

  answers() {
    return this.sent.filter((m) => m.type === 'input').map((m) => m.text);
  }
}

function started(session = null) {
  const terminal = { shown: '', write(text) { this.shown += text; }, reset() { this.shown = ''; } };
  const pageMessages = [];
  const program = new ProgramConsole('vantrel.js', terminal, () => {}, (kind, detail) => {
    pageMessages.push([kind, detail]);
  });
  const worker = new FakeWorker();
  program.start(session, worker);
  return { program, worker, terminal, pageMessages };
}

test('a line read: the line edited, echoed and sent on Enter', () => {
  const { program, worker, terminal } = started();
  worker.tell({ type: 'output', bytes: 'J= ' });
  worker.tell({ type: 'wait', kind: 'line' });
  program.type('12x\x7f3\r');
  assert.deepEqual(worker.answers(), ['123']);
  assert.equal(terminal.shown, 'J= 12x\b\x1b[K3\r\n');
  assert.equal(program.reads, 1);
  assert.equal(program.waiting, false);
});

test('a key read: one key, unechoed, a sequence whole', () => {
  const { program, worker, terminal } = started();
  worker.tell({ type: 'wait', kind: 'key' });
  program.type('\x1b[Bq');
  assert.deepEqual(worker.answers(), ['\x1b[B']);
  assert.equal(terminal.shown, '');
  worker.tell({ type: 'wait', kind: 'key' });
  assert.deepEqual(worker.answers(), ['\x1b[B', 'q'], 'the key typed ahead answers the next read');
});

test('keys typed while the program is busy wait for its reads, and are echoed only then', () => {
  const { program, worker, terminal } = started();
  program.type('1\r2');
  assert.deepEqual(worker.answers(), []);
  assert.equal(terminal.shown, '');
  worker.tell({ type: 'wait', kind: 'line' });
  assert.deepEqual(worker.answers(), ['1']);
  assert.equal(terminal.shown, '1\r\n');
  program.type('3\r');
  assert.deepEqual(worker.answers(), ['1'], 'no read is waiting');
  worker.tell({ type: 'wait', kind: 'line' });
  assert.deepEqual(worker.answers(), ['1', '23']);
  assert.equal(terminal.shown, '1\r\n23\r\n');
});

test('Ctrl-D on an empty line ends the input', () => {
  const { program, worker } = started();
  worker.tell({ type: 'wait', kind: 'line' });
  program.type('\x04');
  assert.deepEqual(worker.answers(), [null]);
});

test('Ctrl-C ends the program at once with status 130, the keys before it dropped', () => {
  const { program, worker, terminal } = started();
  worker.tell({ type: 'wait', kind: 'line' });
  program.type('12');
  program.type('3\x03');
  assert.equal(program.status, 130);
  assert.ok(worker.terminated);
  assert.equal(terminal.shown, '12^C\r\n');
  assert.deepEqual(worker.answers(), []);
});

test('keys typed after the end change nothing', () => {
  const { program, worker, terminal } = started();
  worker.tell({ type: 'end', status: 0 });
  assert.equal(program.status, 0);
  program.type('1\r');
  assert.equal(terminal.shown, '');
  assert.equal(program.reads, 0);
});

test('a replayed session is sent whole, and typing is ignored while it runs', () => {
  const { program, worker } = started('1\n6\n');
  const start = worker.sent[0];
  assert.equal(start.type, 'start');
  assert.equal(new TextDecoder().decode(start.session), '1\n6\n');
  worker.tell({ type: 'wait', kind: 'line' });
  program.type('x\r');
  assert.deepEqual(worker.answers(), []);
});

test('a session typed at starts with no session', () => {
  const { worker } = started();
  assert.deepEqual(worker.sent, [{ type: 'start', session: null }]);
});

test("the program's messages to the page are handed on, parsed", () => {
  const { worker, pageMessages } = started();
  worker.tell({ type: 'page', kind: 'step', json: '{"test":3,"block":"1"}' });
  assert.deepEqual(pageMessages, [['step', { test: 3, block: '1' }]]);
});

test('a program that could not run ends with its failure', () => {
  const { program, worker } = started();
  worker.tell({ type: 'failed', message: 'no WebAssembly' });
  assert.equal(program.failure, 'no WebAssembly');
  assert.equal(program.status, -1);
  assert.ok(worker.terminated);
});

test('a restart clears the line being typed and the queue', () => {
  const { program, worker } = started();
  worker.tell({ type: 'wait', kind: 'line' });
  program.type('12');
  const second = new FakeWorker();
  program.start(null, second);
  assert.ok(worker.terminated);
  second.onmessage({ data: { type: 'wait', kind: 'line' } });
  program.type('3\r');
  assert.deepEqual(second.sent.filter((m) => m.type === 'input').map((m) => m.text), ['3']);
  assert.equal(program.reads, 1);
});
