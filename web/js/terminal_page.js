// A program's page: the terminal, the program behind it, the controls
// (Restart, replay a session, save the screen), the status line, and
// window.maaConsole for scripts. The page's <body data-program="NAME">
// names the program; NAME.js lies beside the page.
import { Terminal } from './xterm/xterm.mjs';
import { ProgramConsole } from './program_console.js';
import { screenText } from './screen_text.js';
import { setUpControls } from './page_controls.js';
import { showStatus } from './status_line.js';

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
terminal.open(document.getElementById('terminal'));

// The program's messages to the page, for scripts beside the terminal.
function dispatchPageMessage(kind, detail) {
  document.dispatchEvent(new CustomEvent('maa:' + kind, { detail }));
}

const maaConsole = {
  terminal,
  waiting: false,
  reads: 0,
  status: null,
};

const programUrl = new URL(name + '.js', document.baseURI).href;
const program = new ProgramConsole(programUrl, terminal, (p) => {
  maaConsole.waiting = p.waiting;
  maaConsole.reads = p.reads;
  maaConsole.status = p.status;
  showStatus(name, p);
}, dispatchPageMessage);

terminal.onData((data) => program.type(data));
window.maaConsole = maaConsole;

setUpControls({
  name,
  restart: () => { program.start(); terminal.focus(); },
  stop: () => program.stop(),
  replay: (session) => { program.start(session); },
  screen: () => screenText(terminal),
});

// Shows that the program is working (vantrel's timed run waits on the
// clock for two to three seconds).
setInterval(() => showStatus(name, program), 250);

program.start();
terminal.focus();

// The picture beside the terminal, where the site has one.
import('./picture.js').catch(() => {});
