// The program behind the page's terminal: one Web Worker running it, the
// keys typed for it queued in order, and the answers to its reads. A line
// read is edited and echoed here (LineEditor); a key read takes one key,
// unechoed. Keys typed while the program is busy wait in the queue and are
// taken, and only then echoed, at its next reads.
import { LineEditor } from './line_editor.js';
import { splitKeys } from './key_split.js';

export class ProgramConsole {
  // programUrl: the program's NAME.js; terminal: an xterm.js Terminal;
  // onChange(console) is called whenever waiting, reads or status change;
  // onPageMessage(kind, detail) for the program's messages to the page.
  constructor(programUrl, terminal, onChange, onPageMessage) {
    this.programUrl = programUrl;
    this.terminal = terminal;
    this.onChange = onChange;
    this.onPageMessage = onPageMessage;
    this.worker = null;
    this.editor = new LineEditor((text) => terminal.write(text));
    this.reset();
  }

  reset() {
    this.queue = [];
    this.waiting = false;
    this.reads = 0;
    this.status = null;
    this.failure = null;
    this.replaying = false;
    this.editor.keys = [];
    this.busySince = performance.now();  // when the program last took an answer
  }

  // Starts the program afresh on a cleared terminal: typed at, or replaying
  // a session (a string in the form the program reads from a file).
  start(session = null) {
    this.stop();
    this.replaying = session !== null;
    const url = new URL('program_worker.js', import.meta.url);
    url.searchParams.set('program', this.programUrl);
    this.worker = new Worker(url);
    this.worker.onmessage = (event) => this.received(event.data);
    this.worker.onerror = (event) => this.failed(event.message || 'the program could not be loaded');
    const bytes = session === null ? null : new TextEncoder().encode(session);
    this.worker.postMessage({ type: 'start', session: bytes }, bytes ? [bytes.buffer] : []);
    this.onChange(this);
  }

  // Ends the program where it stands and clears the terminal, until the
  // next start.
  stop() {
    if (this.worker) this.worker.terminate();
    this.worker = null;
    this.reset();
    this.terminal.reset();
    this.onChange(this);
  }

  // What the terminal sends for typed or pasted keys.
  type(data) {
    if (this.status !== null || this.replaying) return;
    this.queue.push(...splitKeys(data));
    this.answer();
  }

  received(message) {
    switch (message.type) {
      case 'output':
        this.terminal.write(message.bytes);
        break;
      case 'wait':
        this.waiting = message.kind;
        this.answer();
        this.onChange(this);
        break;
      case 'page':
        this.onPageMessage(message.kind, JSON.parse(message.json));
        break;
      case 'end':
        this.ended(message.status);
        break;
      case 'failed':
        this.failed(message.message);
        break;
      default:
        break;
    }
  }

  // Answers the read the program waits on from the queued keys, if they
  // make an answer.
  answer() {
    while (this.waiting && this.queue.length > 0) {
      const key = this.queue.shift();
      if (this.waiting === 'key') {
        this.reply(key);
        return;
      }
      const done = this.editor.take(key);
      if (done) {
        this.reply(done.end ? null : done.line);
        return;
      }
    }
  }

  reply(text) {
    this.waiting = false;
    this.reads += 1;
    this.busySince = performance.now();
    this.worker.postMessage({ type: 'input', text });
    this.onChange(this);
  }

  ended(status) {
    this.status = status;
    this.waiting = false;
    this.queue = [];
    this.worker.terminate();
    this.worker = null;
    this.onChange(this);
  }

  failed(message) {
    this.failure = message;
    this.ended(-1);
  }
}
