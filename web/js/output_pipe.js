// The text on its way to the terminal: the program's output (UTF-8 bytes,
// decoded across the writes) and the echo, in order, handed to the terminal
// one short slice at a time, the next once the terminal has drawn the last,
// so that a flood of output never holds the page up and what is not yet
// handed over can still be dropped (an interrupt, a restart); it tells when
// all of it is drawn. A control of the upper half (U+0080 to U+009F), which
// the terminal would obey, is shown as M-^X instead: the programs never
// print one.
const SLICE = 8192;

const UPPER_CONTROLS = /[\u0080-\u009f]/g;

export class OutputPipe {
  // onIdle() is called when all that was written is drawn.
  constructor(terminal, onIdle) {
    this.terminal = terminal;
    this.onIdle = onIdle;
    this.clear();
  }

  // Forgets the text not yet handed to the terminal, and the slice being
  // drawn: its word no longer counts.
  clear() {
    this.decoder = new TextDecoder();
    this.pending = [];      // texts not yet handed over, in order
    this.head = 0;          // the first of them not wholly handed over
    this.offset = 0;        // how much of that one is handed over
    this.handed = false;    // a slice is with the terminal, not yet drawn
    this.generation = (this.generation || 0) + 1;
  }

  // Clears the pipe and then the terminal, once the slice it is drawing is
  // drawn, so that nothing of the text before is drawn after the reset; the
  // text written meanwhile follows the reset.
  reset() {
    this.clear();
    this.handed = true;
    const generation = this.generation;
    this.terminal.write('', () => {
      if (generation !== this.generation) return;
      this.terminal.reset();
      this.drawn();
    });
  }

  idle() {
    return !this.handed && this.head === this.pending.length;
  }

  writeBytes(bytes) {
    this.write(this.decoder.decode(bytes, { stream: true }));
  }

  write(text) {
    if (text.length === 0) return;
    this.pending.push(text.replace(UPPER_CONTROLS,
                                   (c) => 'M-^' + String.fromCharCode(c.charCodeAt(0) - 0x80 + 0x40)));
    if (!this.handed) this.handNext();
  }

  // Hands the terminal the next slice: up to SLICE characters of the texts
  // waiting, in order.
  handNext() {
    let slice = '';
    while (this.head < this.pending.length && slice.length < SLICE) {
      const text = this.pending[this.head];
      const part = text.slice(this.offset, this.offset + SLICE - slice.length);
      slice += part;
      this.offset += part.length;
      if (this.offset === text.length) {
        this.pending[this.head] = null;
        this.head += 1;
        this.offset = 0;
      }
    }
    if (this.head === this.pending.length) {
      this.pending = [];
      this.head = 0;
    }
    if (slice.length === 0) return false;
    this.handed = true;
    const generation = this.generation;
    this.terminal.write(slice, () => {
      if (generation === this.generation) this.drawn();
    });
    return true;
  }

  drawn() {
    this.handed = false;
    if (!this.handNext()) this.onIdle();
  }
}
