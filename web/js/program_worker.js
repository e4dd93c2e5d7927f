// Runs one program in a Web Worker, so that the page stays responsive while
// the program computes or times a run. The program's module is named by the
// worker's URL (?program=URL of NAME.js); the page's bridge in the program
// calls self.maaWorker. Messages to the page:
//   {type: "output", bytes}       text for the terminal (UTF-8 bytes)
//   {type: "wait", kind}          the program waits for a "line" or a "key"
//   {type: "page", kind, json}    a message for the page's scripts
//   {type: "end", status}         the program ended with this exit status
//   {type: "failed", message}     the program could not run
// and from the page:
//   {type: "start", session}      run, typed at (session null) or replaying
//                                 a session (its bytes)
//   {type: "input", text}         the answer to a wait; null ends the input
'use strict';

const programUrl = new URL(self.location.href).searchParams.get('program');
importScripts(programUrl);

const encoder = new TextEncoder();
let answer = null;  // resolves the read the program waits on
let taken = null;   // the bytes of the last answer

self.maaWorker = {
  session: null,
  write(bytes) {
    postMessage({ type: 'output', bytes }, [bytes.buffer]);
  },
  send(kind, json) {
    postMessage({ type: 'page', kind, json });
  },
  read(kind) {
    postMessage({ type: 'wait', kind });
    return new Promise((resolve) => { answer = resolve; });
  },
  taken() {
    return taken;
  },
};

function run() {
  createProgram({ locateFile: (file) => new URL(file, programUrl).href })
    .then((program) => program.ccall('maa_run', 'number', [], [], { async: true }))
    .then((status) => postMessage({ type: 'end', status }),
          (error) => postMessage({ type: 'failed', message: String(error) }));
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
