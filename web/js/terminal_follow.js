// A terminal wider than its box (80 columns on a phone) scrolls sideways in
// the box, never the page: the box follows the cursor, so that the prompt
// and what is typed after it stay in view.
export function followCursor(terminal, box) {
  const follow = () => {
    if (box.scrollWidth <= box.clientWidth) return;
    const screen = box.querySelector('.xterm-screen');
    if (!screen) return;
    const cell = screen.getBoundingClientRect().width / terminal.cols;
    const left = screen.getBoundingClientRect().left - box.getBoundingClientRect().left + box.scrollLeft;
    const x = left + terminal.buffer.active.cursorX * cell;
    const margin = 4 * cell;
    if (x - margin < box.scrollLeft) box.scrollLeft = Math.max(0, x - margin);
    else if (x + margin > box.scrollLeft + box.clientWidth) box.scrollLeft = x + margin - box.clientWidth;
  };
  // Once a frame, when the page lays itself out anyway: measured after each
  // write, the box would make the browser lay the page out at once, each time.
  let asked = false;
  const followSoon = () => {
    if (asked) return;
    asked = true;
    requestAnimationFrame(() => {
      asked = false;
      follow();
    });
  };
  terminal.onCursorMove(followSoon);
  terminal.onWriteParsed(followSoon);
}
