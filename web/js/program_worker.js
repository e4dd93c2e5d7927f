// Runs one program in a Web Worker, so that the page stays responsive while
// the program computes or times a run. The program's module is named by the
// worker's URL (?program=URL of NAME.js); the page's bridge in the program
// calls self.maaWorker. Messages to the page:
//   {type: "running"}             the program is loaded and has begun
//   {type: "output", bytes, messages} text for the terminal (UTF-8 bytes)
//                                 and the messages for the page's scripts
//                                 sent among it: {at, kind, json}, at the
//                                 byte offset where each was sent
//   {type: "wait", kind}          the program waits for a "line" or a "key"
//   {type: "end", status}         the program ended with this exit status
//   {type: "failed", message}     the program could not run
// and from the page:
//   {type: "start", session}      run, typed at (session null) or replaying
//                                 a session (its bytes)
//   {type: "input", text}         the answer to a wait; null ends the input
'use strict';

// The worker's address: ?program=URL of NAME.js&lock=NAME, the Web Lock it
// holds while it lives, so that the page learns when it ends unexpectedly,
// and &start=typed for a run typed at that begins as soon as the program is
// loaded, without waiting for the page's start (program_preload.js: the
// page's first run, which so does not wait for the page's modules).
const address = new URL(self.location.href).searchParams;
const programUrl = address.get('program');

const encoder = new TextEncoder();
let answer = null;  // resolves the read the program waits on
let taken = null;   // the bytes of the last answer

// While a session is replayed, the program never waits for the page and
// writes its lines one by one, thousands of them, with its messages for the
// picture among them: a message each would queue so many tasks on the page
// that it stops answering for seconds. So its output is then held and posted
// in blocks of up to BLOCK bytes, the page messages written meanwhile with
// it, each at the place in the output where it was sent (a printed line's
// mark must fall between the output before and after it); what is held is
// posted before any other message, so that the order stays. Typed at, each
// write and page message is posted at once.
const BLOCK = 64 * 1024;
let heldParts = [];
let heldLength = 0;
let heldMessages = [];  // { at: the length of the output before it, kind, json }

function flush() {
  if (heldLength === 0 && heldMessages.length === 0) return;
  const bytes = new Uint8Array(heldLength);
  let at = 0;
  for (const part of heldParts) {
    bytes.set(part, at);
    at += part.length;
  }
  const messages = heldMessages;
  heldParts = [];
  heldLength = 0;
  heldMessages = [];
  postMessage({ type: 'output', bytes, messages }, [bytes.buffer]);
}

function post(message) {
  flush();
  postMessage(message);
}

self.maaWorker = {
  session: null,
  write(bytes) {
    heldParts.push(bytes);
    heldLength += bytes.length;
    if (!self.maaWorker.session || heldLength >= BLOCK) flush();
  },
  send(kind, json) {
    heldMessages.push({ at: heldLength, kind, json });
    if (!self.maaWorker.session) flush();
  },
  read(kind) {
    post({ type: 'wait', kind });
    return new Promise((resolve) => { answer = resolve; });
  },
  taken() {
    return taken;
  },
};

// The program is loaded and compiled at once; it runs when the page says,
// and a failure to load it is reported then.
let loaded;
try {
  importScripts(programUrl);
  loaded = createProgram({ locateFile: (file) => new URL(file, programUrl).href });
} catch (error) {
  loaded = Promise.reject(error);
}

// Holds the lock for as long as the worker lives; asked for at once, so
// that the run does not wait for it once the program is loaded.
function hold(lock) {
  if (!lock || !self.navigator.locks) return Promise.resolve();
  return new Promise((held) => {
    self.navigator.locks.request(lock, () => {
      held();
      return new Promise(() => {});
    });
  });
}
const held = hold(address.get('lock'));

function run() {
  Promise.all([loaded, held])
    .then(([program]) => {
      post({ type: 'running' });
      return program.ccall('maa_run', 'number', [], [], { async: true });
    })
    .then((status) => post({ type: 'end', status }),
          (error) => post({ type: 'failed', message: String(error) }));
}

self.onmessage = (event) => {
  const message = event.data;
  if (message.type === 'start') {
    self.maaWorker.session = message.session;
    run();
  } else if (message.type === 'input' && answer) {
    const resolve = answer;
    answer = null;
    if (message.text === null) {
      resolve(-1);
    } else {
      taken = encoder.encode(message.text);
      resolve(taken.length);
    }
  }
};

if (address.get('start') === 'typed') run();
