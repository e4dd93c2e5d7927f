// The line under the controls that says what the program is doing: loading,
// waiting for a key or a line, working (after a quarter of a second without
// a read), or ended with its exit status or unexpectedly.
const BUSY_AFTER_MS = 250;

const endings = {
  0: 'ended normally (status 0)',
  1: 'ended: its input ended (status 1)',
  2: 'ended: a number out of range (status 2)',
  130: 'was ended by Ctrl-C (status 130)',
};

// The line for the program's state as program_console.js keeps it; now:
// performance.now(); busyNote: what a long run of this program takes.
export function statusText(name, program, now, busyNote = '') {
  if (program.stopReason && program.status !== null) {
    return `${name} was stopped: ${program.stopReason}. Press Restart to run it again.`;
  }
  if (program.lost) return `${name} stopped unexpectedly. Press Restart to run it again.`;
  if (program.failure) return `${name} could not run: ${program.failure}`;
  if (program.status !== null) {
    return `${name} ${endings[program.status] || `ended with status ${program.status}`}. Press Restart to run it again.`;
  }
  if (program.endStatus !== null) return `${name} has ended; its last output is being drawn…`;
  if (program.loading) return `${name} is loading…`;
  if (program.waiting === 'key') return `${name} waits for a key press`;
  if (program.waiting === 'line') return `${name} waits for a line (Enter ends it; Backspace and Ctrl-U edit it)`;
  if (now - program.busySince < BUSY_AFTER_MS) return `${name} is running`;
  return program.replaying ? `${name} is replaying the session…` : `${name} is working… ${busyNote}`;
}

export function showStatus(name, program) {
  const line = document.getElementById('status');
  const text = statusText(name, program, performance.now(), document.body.dataset.busy || '');
  if (line.textContent !== text) line.textContent = text;
  const busy = program.status === null && !program.loading && !program.waiting && performance.now() - program.busySince >= BUSY_AFTER_MS;
  line.classList.toggle('busy', busy);
  line.classList.toggle('ended', program.status !== null);
}
