// The text of a terminal's screen and scrollback up to the cursor, as the
// program's output and the echo put it there: one line a row, a row that
// the terminal wrapped joined to the one before, cells never written left
// out at the end of a row.
export function screenText(terminal) {
  const buffer = terminal.buffer.active;
  const last = buffer.baseY + buffer.cursorY;
  let text = '';
  for (let row = 0; row <= last; row += 1) {
    const line = buffer.getLine(row);
    if (row > 0 && !line.isWrapped) text += '\n';
    text += row === last ? line.translateToString(true, 0, buffer.cursorX) : line.translateToString(true);
  }
  return text;
}
