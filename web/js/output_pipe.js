// The text on its way to the terminal: the program's output (UTF-8 bytes,
// decoded across the writes) and the echo, in order, handed to the terminal
// in short slices, which it parses in short turns, so that a flood of
// output never holds the page up; it tells when all of it is drawn. A
// control of the upper half (U+0080 to U+009F), which the terminal would
// obey, is shown as M-^X instead: the programs never print one.
const SLICE = 8192;

const UPPER_CONTROLS = /[\u0080-\u009f]/g;

export class OutputPipe {
  // onIdle() is called when all that was written is drawn.
  constructor(terminal, onIdle) {
    this.terminal = terminal;
    this.onIdle = onIdle;
    this.clear();
  }

  clear() {
    this.decoder = new TextDecoder();
    this.outstanding = 0;  // slices handed to the terminal and not yet drawn
    this.generation = (this.generation || 0) + 1;  // a clear forgets the slices being drawn
  }

  idle() {
    return this.outstanding === 0;
  }

  writeBytes(bytes) {
    this.write(this.decoder.decode(bytes, { stream: true }));
  }

  // Hands the text to the terminal in slices: it parses its queue in short
  // turns, a slice at a time, so no slice may be long.
  write(text) {
    const shown = text.replace(UPPER_CONTROLS,
                               (c) => 'M-^' + String.fromCharCode(c.charCodeAt(0) - 0x80 + 0x40));
    const generation = this.generation;
    for (let i = 0; i < shown.length; i += SLICE) {
      this.outstanding += 1;
      this.terminal.write(shown.slice(i, i + SLICE), () => {
        if (generation !== this.generation) return;
        this.outstanding -= 1;
        if (this.outstanding === 0) this.onIdle();
      });
    }
  }
}
