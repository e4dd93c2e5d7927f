// The page's settings, remembered in the browser: the terminal's
// screen-reader mode (with the session's log for a screen reader) and the text size of the terminal and the picture.
// With reduced motion asked for, the cursor does not blink.
const SIZES = [11, 13, 15, 17, 19, 22, 25, 28];
const DEFAULT_SIZE = 15;
const KEYS = { screenReader: 'maa-console.screen-reader', textSize: 'maa-console.text-size' };

function remembered(key) {
  try {
    return localStorage.getItem(key);
  } catch {
    return null;
  }
}

function remember(key, value) {
  try {
    localStorage.setItem(key, value);
  } catch {
    // a browser that keeps nothing: the setting holds for this visit
  }
}

export function setUpSettings(terminal, sessionLog) {
  const readerButton = document.getElementById('screen-reader');
  const setReader = (on) => {
    if (terminal.options.screenReaderMode !== on) terminal.options.screenReaderMode = on;
    sessionLog.show(on);
    readerButton.setAttribute('aria-pressed', String(on));
    document.body.classList.toggle('screen-reader', on);
  };
  setReader(remembered(KEYS.screenReader) === 'on');
  readerButton.addEventListener('click', () => {
    const on = readerButton.getAttribute('aria-pressed') !== 'true';
    setReader(on);
    remember(KEYS.screenReader, on ? 'on' : 'off');
  });

  let size = Number(remembered(KEYS.textSize));
  if (!SIZES.includes(size)) size = DEFAULT_SIZE;
  const smaller = document.getElementById('text-smaller');
  const larger = document.getElementById('text-larger');
  // Only what changes is set: a scale set anew on the root, even to the
  // same value, makes the browser work out the style of the whole page
  // again, and the default size is the style sheet's and the terminal's own.
  const root = document.documentElement.style;
  const setSize = (next) => {
    size = next;
    if (terminal.options.fontSize !== size) terminal.options.fontSize = size;
    const scale = String(size / DEFAULT_SIZE);
    if ((root.getPropertyValue('--text-scale') || '1') !== scale) root.setProperty('--text-scale', scale);
    smaller.disabled = size === SIZES[0];
    larger.disabled = size === SIZES[SIZES.length - 1];
  };
  setSize(size);
  const step = (by) => {
    const next = SIZES[Math.min(SIZES.length - 1, Math.max(0, SIZES.indexOf(size) + by))];
    setSize(next);
    remember(KEYS.textSize, String(next));
  };
  smaller.addEventListener('click', () => step(-1));
  larger.addEventListener('click', () => step(1));

  const still = matchMedia('(prefers-reduced-motion: reduce)');
  const setMotion = () => {
    if (terminal.options.cursorBlink !== !still.matches) terminal.options.cursorBlink = !still.matches;
  };
  setMotion();
  still.addEventListener('change', setMotion);
}
