// The keys the page takes before the terminal does. Escape then Tab (or
// Shift-Tab) leaves the terminal for the next (or previous) control, as a
// code editor in a page does; that Escape is not given to the program, but
// an Escape followed by any other key is, before it. Ctrl-C with text
// selected copies the text instead of ending the program; Ctrl-Shift-C
// always copies.
function isModifier(event) {
  return ['Shift', 'Control', 'Alt', 'Meta'].includes(event.key);
}

async function copyText(text) {
  try {
    await navigator.clipboard.writeText(text);
  } catch {
    const area = document.createElement('textarea');
    area.value = text;
    document.body.append(area);
    area.select();
    document.execCommand('copy');
    area.remove();
  }
}

// terminal: the xterm.js Terminal; giveEscape() hands a held Escape to the program.
export function setUpPageKeys(terminal, giveEscape) {
  let escapeHeld = false;
  terminal.textarea.addEventListener('blur', () => { escapeHeld = false; });
  terminal.attachCustomKeyEventHandler((event) => {
    if (event.type !== 'keydown') return !(event.key === 'Escape' && !event.ctrlKey && !event.altKey);
    if (event.key === 'Escape' && !event.ctrlKey && !event.altKey && !event.metaKey && !event.shiftKey) {
      if (escapeHeld) giveEscape();
      escapeHeld = true;
      return false;
    }
    if (event.key === 'Tab' && escapeHeld) {
      escapeHeld = false;
      return false;  // the browser moves the focus, as Tab does anywhere in the page
    }
    const letterC = event.code === 'KeyC' || event.key.toLowerCase() === 'c';
    if (event.ctrlKey && !event.altKey && letterC && (event.shiftKey || terminal.hasSelection())) {
      event.preventDefault();
      if (terminal.hasSelection()) copyText(terminal.getSelection());
      return false;
    }
    if (escapeHeld && !isModifier(event)) {
      escapeHeld = false;
      giveEscape();
    }
    return true;
  });
}
