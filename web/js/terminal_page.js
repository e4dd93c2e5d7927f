// A program's page: the terminal, the program behind it, the controls
// (Restart, replay a session, save the screen, copy the link), the page's
// settings, the status line, and window.maaConsole for scripts. The page's
// <body data-program="NAME"> names the program; NAME.js lies beside the page.
import { Terminal } from './xterm/xterm.mjs';
import { PASTE_LIMIT, ProgramConsole } from './program_console.js';
import { screenText } from './screen_text.js';
import { SESSION_FILE_LIMIT, setUpControls } from './page_controls.js';
import { setUpPageKeys } from './page_keys.js';
import { setUpSettings } from './page_settings.js';
import { SessionLog } from './session_log.js';
import { exerciseControls, newSeed } from './picture_exercise.js';
import { countText } from './number_text.js';
import { showStatus } from './status_line.js';
import { followCursor } from './terminal_follow.js';

const name = document.body.dataset.program;

const terminal = new Terminal({
  cols: 80,
  rows: 30,
  scrollback: 100000,
  convertEol: true,  // the programs end lines with LF alone, as a terminal's output processing allows
  cursorBlink: true,
  fontFamily: 'ui-monospace, "DejaVu Sans Mono", Menlo, Consolas, monospace',
  fontSize: 15,
});

// The program's messages to the page, for scripts beside the terminal. The
// picture's modules are loaded when first needed: at the first message
// other than a run's start (a step, a prelude, a line that prints a value),
// or when the page asks for an exercise (maaConsole.loadPicture). Until
// they are, the messages wait for them, in order.
let early = [];
let pictureLoad = null;
function loadPicture() {
  if (!pictureLoad) {
    // The picture beside the terminal, where the site has one; then the
    // messages that waited for it.
    pictureLoad = import('./picture.js').catch(() => {}).then(() => {
      const waited = early;
      early = null;
      for (const [kind, detail] of waited) dispatchPageMessage(kind, detail);
      return window.maaConsole.picture || null;
    });
  }
  return pictureLoad;
}
function dispatchPageMessage(kind, detail) {
  if (early) {
    early.push([kind, detail]);
    if (kind !== 'start') loadPicture();
  } else {
    document.dispatchEvent(new CustomEvent('maa:' + kind, { detail }));
  }
}

const sessionLog = new SessionLog(terminal, document.getElementById('session-log'));

const maaConsole = window.maaConsole || {};
Object.assign(maaConsole, { terminal, waiting: false, reads: 0, status: null, loadPicture });

// The site works offline after a first visit: its service worker is
// registered once the program first waits and the page is idle, so that
// filling its cache never delays the first prompt.
let offlineAsked = false;
function keepOffline() {
  if (offlineAsked || !('serviceWorker' in navigator)) return;
  offlineAsked = true;
  whenIdle(() => navigator.serviceWorker.register('service_worker.js').catch(() => {}));
}

const noticeLine = document.getElementById('notice');
const notice = (text) => { noticeLine.textContent = text; };

const programUrl = new URL(name + '.js', document.baseURI).href;
const program = new ProgramConsole(programUrl, terminal, (p) => {
  maaConsole.waiting = p.waiting;
  maaConsole.reads = p.reads;
  maaConsole.status = p.status;
  showStatus(name, p);
  if (p.waiting) keepOffline();
  if (p.waiting || p.status !== null) askLater();
}, dispatchPageMessage, notice);
maaConsole.program = program;

// The first run takes the worker that has been loading the program since
// the page began to load.
program.start(null, window.maaPreloadedWorker);
delete window.maaPreloadedWorker;
terminal.open(document.getElementById('terminal'));
terminal.textarea.setAttribute('aria-describedby', 'terminal-help');
followCursor(terminal, document.getElementById('terminal'));
terminal.onData((data) => program.type(data));
setUpPageKeys(terminal, () => program.type('\x1b'));
setUpSettings(terminal, sessionLog);
window.maaConsole = maaConsole;
document.getElementById('paste-limit').textContent = countText(PASTE_LIMIT);
document.getElementById('session-file-limit-bytes').textContent = countText(SESSION_FILE_LIMIT);

let address = null;
const examples = setUpControls({
  name,
  program,
  screen: () => screenText(terminal),
  notice,
  focus: () => terminal.focus(),
  linkText: () => (address ? address.link() : location.href),
  replayed: (table) => { if (address) address.replayed(table); },
});

// New exercises from the page's controls: a new seed, opened by its link
// (the page's address loads the picture and shows the exercise there).
const { group: exerciseGroup } = exerciseControls((kind) => {
  const seed = newSeed(() => crypto.getRandomValues(new Uint32Array(1))[0] / 2 ** 32);
  location.hash = `exercise=${seed}${kind === 'prelude' ? '&kind=prelude' : ''}`;
});
document.querySelector('nav.controls')?.append(exerciseGroup);

// A page put away while the program is busy (the back/forward cache, or
// frozen in the background) stops the run when it comes back.
let busyWhenLeft = false;
const leaving = () => { busyWhenLeft = program.busy(); };
const back = () => {
  if (busyWhenLeft && program.busy()) program.leftWhileBusy();
  busyWhenLeft = false;
};
window.addEventListener('pagehide', (event) => { if (event.persisted) leaving(); });
window.addEventListener('pageshow', (event) => { if (event.persisted) back(); });
document.addEventListener('freeze', leaving);
document.addEventListener('resume', back);

// Shows that the program is working (vantrel's timed run waits on the
// clock for two to three seconds).
setInterval(() => showStatus(name, program), 250);

terminal.focus();

// What the first prompt does not need (the page's address, the picture's
// downloads, print, the lit operation kept in view and said) is loaded once
// the program first waits or ends and the page is idle, so that it never
// competes with the program's start and the prompt's drawing; a program
// that does neither within two seconds (it failed to load) does not hold it
// back.
let laterAsked = false;
function whenIdle(then) {
  if (window.requestIdleCallback) requestIdleCallback(() => then(), { timeout: 500 });
  else setTimeout(then, 50);
}
function askLater() {
  if (laterAsked) return;
  laterAsked = true;
  whenIdle(setUpLater);
}
function setUpLater() {
  Promise.all([import('./page_address.js'), import('./picture_export.js'), import('./print_session.js'),
               import('./lit_in_view.js'), import('./operation_value.js')])
    .then(([pageAddress, pictureExport, printSession, litInView, operationValue]) => {
      operationValue.sayOperationValues();
      address = pageAddress.setUpAddress({ program, replayExample: examples.replayExample,
                                          replaySession: examples.replaySession });
      pictureExport.setUpPictureExport(name);
      printSession.setUpPrint(terminal);
      litInView.keepLitInView();
      address.open();
    });
}
setTimeout(askLater, 2000);

