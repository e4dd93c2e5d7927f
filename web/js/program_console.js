// The program behind the page's terminal: one Web Worker running it, the
// keys typed for it queued in order, and the answers to its reads. A line
// read is edited and echoed here (LineEditor); a key read takes one key,
// unechoed. Keys typed while the program is busy wait in the queue and are
// taken, and only then echoed, at its next reads. The program's output is
// drawn in slices, so that a long session never holds the page up.
import { LineEditor } from './line_editor.js';
import { splitKeys } from './key_split.js';
import { OutputPipe } from './output_pipe.js';
import { countText } from './number_text.js';

const CTRL_C = '\x03';
const INTERRUPTED = 130;  // 128 + SIGINT
// The most characters a paste may hold: a longer one is refused whole, with
// a word, rather than taken in part.
export const PASTE_LIMIT = 200000;

// Web Locks are shared by every page of the site, so each worker's lock is
// named by this page's start, a random part and a count of the workers (the
// worker program_preload.js starts names its own alike).
const PAGE_MARK = `${Date.now().toString(36)}-${Math.random().toString(36).slice(2, 10)}`;
let workersWatched = 0;

export class ProgramConsole {
  // programUrl: the program's NAME.js; terminal: an xterm.js Terminal;
  // onChange(console) is called whenever waiting, reads or status change;
  // onPageMessage(kind, detail) for the program's messages to the page;
  // onNotice(text) for a word to the student about what was typed.
  constructor(programUrl, terminal, onChange, onPageMessage, onNotice = () => {}) {
    this.programUrl = programUrl;
    this.terminal = terminal;
    this.onChange = onChange;
    this.onPageMessage = onPageMessage;
    this.onNotice = onNotice;
    this.worker = null;
    this.output = new OutputPipe(terminal, () => this.drained());
    this.editor = new LineEditor((text) => this.output.write(text));
    this.reset();
  }

  reset() {
    this.queue = [];
    this.head = 0;          // the next key of the queue to take
    this.waiting = false;
    this.reads = 0;
    this.status = null;
    this.failure = null;
    this.replaying = false;
    this.loading = true;    // until the program has begun to run
    this.typed = false;     // the student typed something since the start
    this.lost = false;      // the worker ended by itself
    this.stopReason = null; // why the page stopped the run
    this.endStatus = null;  // the status at the end, shown once its output is drawn
    this.editor.keys = [];
    this.busySince = performance.now();  // when the program last took an answer
    this.session = null;    // the session a replay runs
    this.answers = [];      // the answers the program took, each { kind, text }
  }

  // Starts the program afresh on a cleared terminal: typed at, or replaying
  // a session (a string in the form the program reads from a file). The
  // worker may be given, loading already (program_preload.js); one that
  // runs the program already, typed at, holds what it said meanwhile in
  // worker.maaEarly, which is taken in order as if it came now.
  start(session = null, worker = null) {
    this.stop();
    this.onNotice('');
    this.replaying = session !== null;
    this.session = session;
    const early = worker && worker.maaEarly;
    if (early && session !== null) worker.terminate();  // it runs typed at: not this run
    this.worker = worker && !(early && session !== null) ? worker : this.newWorker();
    this.worker.onmessage = (event) => this.received(event.data);
    this.worker.onerror = (event) => this.failed(event.message || 'the program could not be loaded');
    this.watch(this.worker);
    if (early && session === null) {
      delete this.worker.maaEarly;
      const mine = this.worker;
      // After the caller's own setting up, before any message still to come.
      queueMicrotask(() => {
        for (const message of early) if (this.worker === mine) this.received(message);
      });
    } else {
      const bytes = session === null ? null : new TextEncoder().encode(session);
      this.worker.postMessage({ type: 'start', session: bytes }, bytes ? [bytes.buffer] : []);
    }
    this.onChange(this);
  }

  // A worker for the program, with a lock of its own named in its address
  // (lock=), which it holds from its start for as long as it lives.
  newWorker() {
    const url = new URL('program_worker.js', import.meta.url);
    url.searchParams.set('program', this.programUrl);
    const lock = `maa-program-${PAGE_MARK}-${++workersWatched}`;
    url.searchParams.set('lock', lock);
    const worker = new Worker(url);
    worker.maaLock = lock;
    return worker;
  }

  // The worker holds its lock (worker.maaLock) as long as it lives; when the
  // lock comes free while the page still counts on that worker, it has ended
  // unexpectedly (the browser ended it, or it broke down).
  watch(worker) {
    if (!navigator.locks || !worker.maaLock) return;
    // The lock is asked for only once the worker says it holds it.
    worker.maaWatch = () => navigator.locks.request(worker.maaLock, () => {
      if (this.worker === worker && this.endStatus === null && this.status === null) this.lostWorker();
    });
  }

  // True while the program computes or times a run (not loading, not
  // waiting for the student, not ended).
  busy() {
    return this.worker !== null && this.status === null && this.endStatus === null && !this.loading
      && !this.waiting;
  }

  // The page was put away (the browser's back/forward cache, or frozen)
  // while the program was busy: its clock ran on meanwhile, so a timed run
  // would print the time away as the time of its steps. The run is stopped
  // and the terminal says why, as a stopped program's note does.
  leftWhileBusy() {
    this.stopReason = 'the page was left while it ran, so its time would count the time away';
    this.output.write(`\r\n${this.name || 'the program'}: stopped: ${this.stopReason}\r\n`);
    this.finish(-1);
  }

  lostWorker() {
    this.lost = true;
    this.failure = 'the program stopped unexpectedly';
    this.finish(-1);
  }

  // Ends the program where it stands and clears the terminal, until the
  // next start.
  stop() {
    if (this.worker) this.worker.terminate();
    this.worker = null;
    this.output.reset();  // the terminal too, once it has drawn what it was handed
    this.reset();
    this.onChange(this);
  }

  // What the terminal sends for typed or pasted keys. Ctrl-C ends the
  // program at once, as its signal does on a terminal (status 130, as a
  // shell reports it), a replay too; the keys typed ahead of it and the
  // output not yet drawn go with it.
  type(data) {
    if (this.status !== null || this.endStatus !== null) return;
    if (data.length > PASTE_LIMIT) {
      this.onNotice(`The paste of ${countText(data.length)} characters was not taken: `
                    + `the page takes at most ${countText(PASTE_LIMIT)} characters at once.`);
      return;
    }
    const keys = splitKeys(data);
    if (keys.includes(CTRL_C)) {
      this.output.clear();  // as a terminal flushes its output on an interrupt
      this.output.write('^C\r\n');
      this.finish(INTERRUPTED);
      return;
    }
    if (this.replaying) return;
    this.typed = true;
    for (const key of keys) this.queue.push(key);
    this.answer();
  }

  received(message) {
    switch (message.type) {
      case 'running':
        this.loading = false;
        this.busySince = performance.now();
        if (this.worker && this.worker.maaWatch) this.worker.maaWatch();
        this.onChange(this);
        break;
      case 'output':
        this.outputAndMessages(message.bytes, message.messages || []);
        break;
      case 'wait':
        this.loading = false;
        this.waiting = message.kind;
        this.answer();
        this.onChange(this);
        break;
      case 'end':
        this.finish(message.status);
        break;
      case 'failed':
        this.failed(message.message);
        break;
      default:
        break;
    }
  }

  // The program's output and the messages for the page that it sent among
  // it, each at its byte offset, in order. A line the program marked gets
  // the place its output before reaches on the terminal, once drawn.
  outputAndMessages(bytes, messages) {
    let from = 0;
    for (const { at, kind, json } of messages) {
      if (at > from) this.output.writeBytes(bytes.subarray(from, at));
      from = Math.max(from, at);
      const detail = JSON.parse(json);
      if (kind === 'line') detail.at = this.output.mark();
      this.onPageMessage(kind, detail);
    }
    if (from < bytes.length) this.output.writeBytes(bytes.subarray(from));
  }

  // Answers the read the program waits on from the queued keys, if they
  // make an answer.
  answer() {
    while (this.waiting && this.head < this.queue.length) {
      const key = this.queue[this.head];
      this.head += 1;
      if (this.waiting === 'key') {
        this.reply(key);
        break;
      }
      const done = this.editor.take(key);
      if (done) {
        this.reply(done.end ? null : done.line);
        break;
      }
    }
    if (this.head === this.queue.length) {
      this.queue = [];
      this.head = 0;
    }
  }

  reply(text) {
    this.answers.push({ kind: this.waiting, text });
    this.waiting = false;
    this.reads += 1;
    this.busySince = performance.now();
    this.worker.postMessage({ type: 'input', text });
    this.onChange(this);
  }

  // This run as a session to replay, in the form the program reads from a
  // file: the session a replay runs, or what a typed run answered so far
  // (a line each: a line as typed, a key press as its first character, the
  // Enter key as an empty line); it stops where the input was ended.
  sessionText() {
    if (this.session !== null) return this.session;
    let text = '';
    for (const { kind, text: answer } of this.answers) {
      if (answer === null) break;
      text += (kind === 'key' ? (answer[0] === '\r' ? '' : answer[0]) : answer) + '\n';
    }
    return text;
  }

  // The program has ended (or been ended): the worker goes at once, the
  // status shows once the output before the end is on the terminal.
  finish(status) {
    this.endStatus = status;
    this.waiting = false;
    this.queue = [];
    this.head = 0;
    if (this.worker) this.worker.terminate();
    this.worker = null;
    this.onChange(this);
    if (this.output.idle()) this.drained();
  }

  drained() {
    if (this.endStatus === null || this.status !== null) return;
    this.status = this.endStatus;
    this.onChange(this);
  }

  failed(message) {
    this.failure = message;
    this.finish(-1);
  }
}
