// The text on its way to the terminal: the program's output (UTF-8 bytes,
// decoded across the writes) and the echo, in order, drawn in slices of a
// bounded size (the terminal parses each in short turns of its own), each
// when the terminal has drawn the one before, so that a
// flood of output never holds the page up. A control of the upper half
// (U+0080 to U+009F), which the terminal would obey, is shown as M-^X
// instead: the programs never print one.
const SLICE = 1 << 20;
// Text still to draw is kept only as far as the terminal could keep it:
// lines beyond its scrollback would scroll out of it unseen anyway.
const KEPT_LINES = 100000 + 100;

const UPPER_CONTROLS = /[\u0080-\u009f]/g;

function lineCount(text) {
  let n = 0;
  for (let i = text.indexOf('\n'); i !== -1; i = text.indexOf('\n', i + 1)) n += 1;
  return n;
}

export class OutputPipe {
  // onIdle() is called when all that was written is drawn.
  constructor(terminal, onIdle) {
    this.terminal = terminal;
    this.onIdle = onIdle;
    this.clear();
  }

  clear() {
    this.decoder = new TextDecoder();
    this.pending = [];   // texts still to draw, each with its count of lines
    this.lines = 0;
    this.drawing = false;
    this.generation = (this.generation || 0) + 1;  // a clear forgets the slice being drawn
  }

  idle() {
    return !this.drawing && this.pending.length === 0;
  }

  writeBytes(bytes) {
    this.write(this.decoder.decode(bytes, { stream: true }));
  }

  write(text) {
    if (text.length === 0) return;
    const shown = text.replace(UPPER_CONTROLS,
                               (c) => 'M-^' + String.fromCharCode(c.charCodeAt(0) - 0x80 + 0x40));
    const lines = lineCount(shown);
    this.pending.push({ text: shown, lines });
    this.lines += lines;
    while (this.pending.length > 1 && this.lines - this.pending[0].lines >= KEPT_LINES) {
      this.lines -= this.pending.shift().lines;
    }
    this.draw();
  }

  draw() {
    if (this.drawing || this.pending.length === 0) return;
    let slice = '';
    while (this.pending.length > 0 && slice.length < SLICE) {
      const first = this.pending[0];
      const room = SLICE - slice.length;
      if (first.text.length <= room) {
        slice += first.text;
        this.lines -= first.lines;
        this.pending.shift();
      } else {
        const part = first.text.slice(0, room);
        const partLines = lineCount(part);
        slice += part;
        first.text = first.text.slice(room);
        first.lines -= partLines;
        this.lines -= partLines;
      }
    }
    this.drawing = true;
    const generation = this.generation;
    this.terminal.write(slice, () => {
      if (generation !== this.generation) return;
      this.drawing = false;
      if (this.pending.length > 0) this.draw();
      else this.onIdle();
    });
  }
}
