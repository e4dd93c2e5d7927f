// What a print of the page holds: the terminal's whole session, its
// scrollback too, as plain text (the print style shows it in dark text on
// white instead of the terminal), filled in just before printing.
import { screenText } from './screen_text.js';

export function setUpPrint(terminal) {
  const session = document.getElementById('print-session');
  const fill = () => { session.textContent = screenText(terminal); };
  window.addEventListener('beforeprint', fill);
  matchMedia('print').addEventListener('change', (event) => { if (event.matches) fill(); });
}
