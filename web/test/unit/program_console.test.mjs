// The page's side of a program: the keys queued for its reads, a line read
// edited and echoed, a key read answered by one key, unechoed, and the end of
// the program. A stand-in worker records what the page sends the program; a
// stand-in terminal keeps what it was handed and draws it when told; stand-in
// locks tell when a worker has ended.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { PASTE_LIMIT, ProgramConsole } from '../../js/program_console.js';
import { shownText, sliceParts } from './mark_commands.mjs';

class FakeWorker {
  constructor(url = null) {
    this.url = url;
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

// The browser's Web Locks: a request is granted when the lock comes free,
// which here is when the test says the worker holding it has gone.
const locks = {
  requests: [],
  request(name, granted) {
    this.requests.push({ name, granted });
    return Promise.resolve();
  },
  free(name) {
    for (const r of this.requests.filter((q) => q.name === name)) r.granted();
  },
};
Object.defineProperty(globalThis, 'navigator', { value: { locks }, configurable: true, writable: true });
globalThis.Worker = FakeWorker;

// What the terminal was handed, in order, the output pipe's marks left out;
// on draw() it draws what it was handed, and what it is handed meanwhile,
// each mark placed on the row of the lines drawn before it.
function fakeTerminal() {
  const terminal = {
    shown: '',
    drawnLines: 0,
    undrawn: [],
    parser: { registerOscHandler: (ident, handler) => { terminal.markHandler = handler; } },
    registerMarker: () => ({ line: terminal.drawnLines, isDisposed: false, dispose() { this.isDisposed = true; } }),
    write(text, drawn) {
      this.shown += shownText(text);
      this.undrawn.push(() => {
        for (const part of sliceParts(text)) {
          if (part.mark) this.markHandler(part.mark);
          else this.drawnLines += part.text.split('\n').length - 1;
        }
        drawn();
      });
    },
    draw() {
      while (this.undrawn.length > 0) this.undrawn.shift()();
    },
    reset() { this.shown = ''; },
  };
  return terminal;
}

function started(session = null) {
  const terminal = fakeTerminal();
  const pageMessages = [];
  const notices = [];
  const program = new ProgramConsole('vantrel.js', terminal, () => {}, (kind, detail) => {
    pageMessages.push([kind, detail]);
  }, (text) => notices.push(text));
  program.start(session);
  terminal.draw();  // the reset of the terminal
  return { program, worker: program.worker, terminal, pageMessages, notices };
}

const encoded = (text) => new TextEncoder().encode(text);

test('a line read: the line edited, echoed and sent on Enter', () => {
  const { program, worker, terminal } = started();
  worker.tell({ type: 'output', bytes: encoded('J= ') });
  worker.tell({ type: 'wait', kind: 'line' });
  program.type('12x\x7f3\r');
  assert.deepEqual(worker.answers(), ['123']);
  terminal.draw();
  assert.equal(terminal.shown, 'J= 12x\x1b[?45h\b\x1b[X\x1b[?45l3\r\n');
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
  terminal.draw();
  assert.equal(terminal.shown, '1\r\n');
  program.type('3\r');
  assert.deepEqual(worker.answers(), ['1'], 'no read is waiting');
  worker.tell({ type: 'wait', kind: 'line' });
  assert.deepEqual(worker.answers(), ['1', '23']);
  terminal.draw();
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
  terminal.draw();
  program.type('3\x03');
  assert.ok(worker.terminated);
  assert.equal(terminal.shown, '12^C\r\n');
  assert.deepEqual(worker.answers(), []);
  assert.equal(program.status, null, 'the end shows once the ^C is drawn');
  terminal.draw();
  assert.equal(program.status, 130);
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

test('a run as a session to replay: the replay its own, a typed run what it answered', () => {
  assert.equal(started('1\n6\n').program.sessionText(), '1\n6\n');
  const { program, worker } = started();
  worker.tell({ type: 'wait', kind: 'key' });
  program.type('\r');
  worker.tell({ type: 'wait', kind: 'line' });
  program.type('3\r');
  worker.tell({ type: 'wait', kind: 'key' });
  program.type('1');
  worker.tell({ type: 'wait', kind: 'line' });
  program.type(' 0000000F \r');
  assert.equal(program.sessionText(), '\n3\n1\n 0000000F \n', 'Enter an empty line, a key its character');
  worker.tell({ type: 'wait', kind: 'line' });
  program.type('\x04');  // Ctrl-D: the input ends
  worker.tell({ type: 'wait', kind: 'line' });
  assert.equal(program.sessionText(), '\n3\n1\n 0000000F \n', 'nothing after the end');
});

test('a session typed at starts with no session, its worker named its lock', () => {
  const { worker } = started();
  assert.deepEqual(worker.sent, [{ type: 'start', session: null }]);
  const lockOf = (w) => new URL(w.url).searchParams.get('lock');
  const lock = lockOf(worker);
  assert.match(lock, /^maa-program-[0-9a-z]+-[0-9a-z]+-[0-9]+$/, 'the lock the worker holds while it lives');
  assert.equal(worker.maaLock, lock, 'the lock the page waits for');
  const others = [started(), started()].map((s) => lockOf(s.worker));
  assert.equal(new Set([lock, ...others]).size, 3, 'each worker a lock of its own');
});

// A worker that program_preload.js started: it runs the program already,
// typed at, and kept what it said until the page's console took it.
function preloaded(...early) {
  const worker = new FakeWorker('program_worker.js?lock=maa-program-p-0&start=typed');
  Object.assign(worker, { maaLock: 'maa-program-p-0', maaEarly: early });
  return worker;
}

test("a preloaded worker's run is taken as it stands: no second start, what it said taken in order", async () => {
  const terminal = fakeTerminal();
  const program = new ProgramConsole('vantrel.js', terminal, () => {}, () => {});
  const worker = preloaded({ type: 'running' }, { type: 'output', bytes: encoded('J= ') },
                           { type: 'wait', kind: 'line' });
  program.start(null, worker);
  assert.equal(program.worker, worker);
  assert.deepEqual(worker.sent, [], 'the run is not started again');
  await Promise.resolve();
  assert.equal(program.waiting, 'line');
  assert.ok(locks.requests.some((r) => r.name === 'maa-program-p-0'), 'its lock watched once it runs');
  program.type('5\r');
  assert.deepEqual(worker.answers(), ['5']);
  terminal.draw();
  assert.equal(terminal.shown, 'J= 5\r\n');
});

test('a replay is not given to the preloaded worker, which runs typed at', () => {
  const worker = preloaded({ type: 'running' });
  const program = new ProgramConsole('vantrel.js', fakeTerminal(), () => {}, () => {});
  program.start('1\n6\n', worker);
  assert.ok(worker.terminated);
  assert.notEqual(program.worker, worker);
  assert.equal(new TextDecoder().decode(program.worker.sent[0].session), '1\n6\n');
});

test("the program's messages to the page are handed on, parsed, in their place in the output", () => {
  const { worker, terminal, pageMessages } = started();
  const before = 'Results are in hexadecimal \nV= 6 \n';
  const output = encoded(`${before}E= 5 \n`);
  worker.tell({ type: 'output', bytes: output, messages: [
    { at: encoded(before).length, kind: 'line', json: '{"name":"E"}' },
    { at: output.length, kind: 'step', json: '{"test":3,"block":"1"}' }] });
  const [[kind, detail], step] = pageMessages;
  assert.deepEqual(step, ['step', { test: 3, block: '1' }]);
  assert.equal(kind, 'line');
  assert.equal(detail.name, 'E');
  assert.equal(detail.at.row(), -1, 'not drawn yet');
  terminal.draw();
  assert.equal(detail.at.row(), 2, 'the row after the two lines before it');
  assert.equal(terminal.shown, 'Results are in hexadecimal \nV= 6 \nE= 5 \n');
  worker.tell({ type: 'output', bytes: encoded(''), messages: [{ at: 0, kind: 'z', json: '{"test":3,"z":"0"}' }] });
  assert.deepEqual(pageMessages[2], ['z', { test: 3, z: '0' }], 'a message with no output around it');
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
  program.start(null);
  const second = program.worker;
  assert.ok(worker.terminated);
  second.onmessage({ data: { type: 'wait', kind: 'line' } });
  program.type('3\r');
  assert.deepEqual(second.sent.filter((m) => m.type === 'input').map((m) => m.text), ['3']);
  assert.equal(program.reads, 1);
});

// A pasted text of lines of numbers, `size` characters long, and its lines.
function pastedLines(size) {
  const lines = [];
  let text = '';
  for (let i = 0; text.length < size; i += 1) {
    const line = String(i % 100000).padStart(6, '0');
    const room = size - text.length - 1;
    lines.push(line.slice(0, room));
    text += line.slice(0, room) + '\r';
  }
  return { text, lines };
}

const pastes = [
  { what: 'a paste of a few lines', size: 40, taken: true },
  { what: 'a paste past the length a spread argument list overflows at', size: 150000, taken: true },
  { what: 'a paste of the most characters the page takes', size: PASTE_LIMIT, taken: true },
  { what: 'a paste one character past the limit', size: PASTE_LIMIT + 1, taken: false },
  { what: 'a paste of a megabyte', size: 1 << 20, taken: false },
];

for (const c of pastes) {
  test(`${c.what} (${c.size} characters) is ${c.taken ? 'taken whole, in order' : 'refused with a word'}`, () => {
    const { program, worker, terminal, notices } = started();
    const { text, lines } = pastedLines(c.size);
    assert.equal(text.length, c.size);
    worker.tell({ type: 'wait', kind: 'line' });
    program.type(text);
    for (let read = 1; read < lines.length; read += 1) worker.tell({ type: 'wait', kind: 'line' });
    if (c.taken) {
      assert.deepEqual(worker.answers(), lines);
      terminal.draw();
      assert.equal(terminal.shown, text.replaceAll('\r', '\r\n'));
      assert.deepEqual(notices, ['']);
    } else {
      assert.deepEqual(worker.answers(), []);
      assert.equal(terminal.shown, '');
      assert.equal(notices.length, 2);
      assert.ok(notices[1].includes(`The paste of ${c.size.toLocaleString('en')} characters was not taken`),
                notices[1]);
      assert.ok(notices[1].includes(`at most ${PASTE_LIMIT.toLocaleString('en')} characters`), notices[1]);
      program.type('7\r');
      assert.deepEqual(worker.answers(), ['7'], 'typing goes on after the refusal');
    }
  });
}

test('Ctrl-C during a replay stops it, with status 130', () => {
  const { program, worker, terminal } = started('1\n6\n');
  worker.tell({ type: 'output', bytes: encoded('V= 6\r\n') });
  program.type('\x03');
  assert.ok(worker.terminated);
  terminal.draw();
  assert.equal(program.status, 130);
  assert.equal(terminal.shown, 'V= 6\r\n^C\r\n');
});

test('the end shows only once the output before it is drawn', () => {
  const { program, worker, terminal } = started();
  worker.tell({ type: 'output', bytes: encoded('x'.repeat(20000)) });
  worker.tell({ type: 'end', status: 0 });
  assert.ok(worker.terminated);
  assert.equal(program.status, null);
  terminal.draw();
  assert.equal(program.status, 0);
});

test('an upper-half control the program printed is drawn as notation', () => {
  const { worker, terminal } = started();
  worker.tell({ type: 'output', bytes: encoded('a\u009b2Jb\u0085') });
  assert.equal(terminal.shown, 'aM-^[2JbM-^E');
});

test('the program loads until it runs, and is busy while it computes', () => {
  const { program, worker } = started();
  assert.deepEqual([program.loading, program.busy()], [true, false]);
  worker.tell({ type: 'running' });
  assert.deepEqual([program.loading, program.busy()], [false, true]);
  worker.tell({ type: 'wait', kind: 'line' });
  assert.equal(program.busy(), false);
  program.type('1\r');
  assert.equal(program.busy(), true);
});

const endings = [
  { what: 'a worker that goes while the program runs is lost', end: null, lost: true, status: -1,
    failure: 'the program stopped unexpectedly' },
  { what: 'a worker that goes after the program ended is not lost', end: 0, lost: false, status: 0,
    failure: null },
];

for (const c of endings) {
  test(c.what, () => {
    const { program, worker } = started();
    worker.tell({ type: 'running' });
    const lock = worker.maaLock;
    assert.ok(locks.requests.some((r) => r.name === lock), 'the page waits for the lock once the worker runs');
    if (c.end !== null) worker.tell({ type: 'end', status: c.end });
    locks.free(lock);
    assert.deepEqual([program.lost, program.status, program.failure], [c.lost, c.status, c.failure]);
  });
}

test('a worker left behind by a restart is not taken for the running one', () => {
  const { program, worker } = started();
  worker.tell({ type: 'running' });
  program.start(null);
  locks.free(worker.maaLock);
  assert.deepEqual([program.lost, program.status], [false, null]);
});
