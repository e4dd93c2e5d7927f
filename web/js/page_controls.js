// The controls above the terminal: Restart, replay of a session (a chosen
// file or one of the site's examples), saving the screen as text and
// copying the page's link. Restart and a replay ask first when the student
// has typed since the program started. A control used with the pointer
// gives the keys back to the terminal when the program waits for them;
// used from the keyboard it keeps the focus, so the student keeps their place.
import { askFirst } from './confirm_dialog.js';
import { countText } from './number_text.js';

export const EXAMPLE_TABLES = [1, 2, 3, 4, 5, 6];

// The largest session file replayed, in bytes: a larger one is refused
// whole, with a word, before it is read, as a long paste is.
export const SESSION_FILE_LIMIT = 1024 * 1024;

export function saveFile(fileName, blob) {
  const link = document.createElement('a');
  link.href = URL.createObjectURL(blob);
  link.download = fileName;
  document.body.append(link);
  link.click();
  link.remove();
  setTimeout(() => URL.revokeObjectURL(link.href), 1000);
}

// The date and time for a file's name, to the second: 2026-12-25-061234.
export function stamp(date = new Date()) {
  const two = (n) => String(n).padStart(2, '0');
  return `${date.getFullYear()}-${two(date.getMonth() + 1)}-${two(date.getDate())}-`
    + `${two(date.getHours())}${two(date.getMinutes())}${two(date.getSeconds())}`;
}

async function mayThrowAway(program, action) {
  if (!program.typed || program.status !== null) return true;
  return askFirst(`You have typed in ${program.name} since it started. ${action} ends this run and `
                  + 'clears the screen; save the screen first if you need it.', action);
}

// program: the ProgramConsole; screen(): the screen's text; notice(text):
// a word to the student; focus(): the terminal; linkText(): the page's link;
// replayed(table or null): told which example a replay runs.
export function setUpControls({ name, program, screen, notice, focus, linkText, replayed }) {
  const backToTerminal = (event) => {
    if (event && event.detail > 0 && program.waiting) focus();
  };
  program.name = name;

  document.getElementById('restart').addEventListener('click', async (event) => {
    if (!await mayThrowAway(program, 'Restart')) return;
    replayed(null);
    program.start();
    if (event.detail > 0) focus();
  });

  // The list of examples does nothing until one is chosen: with the
  // pointer, with Enter on the list, or with the Replay button beside it.
  // Arrow keys on the closed list only move the choice (a browser changes
  // the list's value with them), so that a keyboard user reaches the one
  // they want first.
  const example = document.getElementById('example');
  for (const table of EXAMPLE_TABLES) {
    const option = document.createElement('option');
    option.value = `examples/${name}/table${table}.txt`;
    option.textContent = `Table ${table}`;
    option.dataset.table = String(table);
    example.append(option);
  }
  let movedByKeys = false;
  const replayChosen = async () => {
    const chosen = example.selectedOptions[0];
    movedByKeys = false;
    if (!chosen || !chosen.value) return;
    example.value = '';
    if (!await mayThrowAway(program, 'Replay')) return;
    await replayExample(Number(chosen.dataset.table));
  };
  example.addEventListener('keydown', (event) => {
    if (event.key === 'Enter') {
      event.preventDefault();
      replayChosen();
    } else if (!['Tab', 'Shift', 'Escape'].includes(event.key)) {
      movedByKeys = true;
    }
  });
  example.addEventListener('pointerdown', () => { movedByKeys = false; });
  example.addEventListener('blur', () => { movedByKeys = false; });
  example.addEventListener('change', () => {
    if (!movedByKeys) replayChosen();
  });
  document.getElementById('example-replay').addEventListener('click', replayChosen);

  const replayExample = async (table) => {
    program.stop();  // the old run ends at once, not when the session has come
    let text;
    try {
      const response = await fetch(`examples/${name}/table${table}.txt`);
      if (!response.ok) throw new Error(`the site answered ${response.status}`);
      text = await response.text();
    } catch (error) {
      program.failed(`the example of Table ${table} could not be fetched (${error.message || error}); `
                     + 'check the connection and try again');
      return;
    }
    replayed(table);
    program.start(text);
  };

  const file = document.getElementById('session-file');
  file.addEventListener('change', async () => {
    if (file.files.length === 0) return;
    const chosen = file.files[0];
    file.value = '';
    if (chosen.size > SESSION_FILE_LIMIT) {
      notice(`The file ${chosen.name} (${countText(chosen.size)} bytes) was not replayed: the page `
             + `replays session files of at most ${countText(SESSION_FILE_LIMIT)} bytes (1 MB). `
             + 'Split it, or run the program on it outside the page.');
      return;
    }
    if (!await mayThrowAway(program, 'Replay')) return;
    program.stop();
    replayed(null);
    program.start(await chosen.text());
  });

  document.getElementById('save').addEventListener('click', (event) => {
    saveFile(`${name}-screen-${stamp()}.txt`, new Blob([screen()], { type: 'text/plain' }));
    backToTerminal(event);
  });

  document.getElementById('copy-link').addEventListener('click', async (event) => {
    const link = linkText();
    try {
      await navigator.clipboard.writeText(link);
      notice(`The link is copied: ${link}`);
    } catch {
      notice(`The link could not be copied here; it is ${link}`);
    }
    backToTerminal(event);
  });

  // A session from the page's link: replayed at once, as a file is.
  const replaySession = (text) => {
    program.stop();
    replayed(null);
    program.start(text);
  };

  return { replayExample, replaySession };
}
