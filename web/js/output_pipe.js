// The text on its way to the terminal: the program's output (UTF-8 bytes,
// decoded across the writes) and the echo, in order, handed to the terminal
// one short slice at a time, the next once the terminal has drawn the last,
// so that a flood of output never holds the page up and what is not yet
// handed over can still be dropped (an interrupt, a restart); it tells when
// all of it is drawn. A control of the upper half (U+0080 to U+009F), which
// the terminal would obey, is shown as M-^X instead: the programs never
// print one. A mark (mark()) placed among the texts learns the row of the
// terminal's buffer that the text before it reached, as the terminal draws
// it: it goes in the slice as an operating system command that the terminal
// hands to the pipe's handler while it parses, and that shows nothing.
const SLICE = 8192;
const MARK_COMMAND = 7770;  // a command number no terminal program uses

const UPPER_CONTROLS = /[\u0080-\u009f]/g;

export class OutputPipe {
  // onIdle() is called when all that was written is drawn.
  constructor(terminal, onIdle) {
    this.terminal = terminal;
    this.onIdle = onIdle;
    this.places = new Map();  // the marks handed over, not yet drawn, by number
    this.placed = 0;
    this.rows = new PlaceRows(terminal);
    terminal.parser.registerOscHandler(MARK_COMMAND, (data) => {
      const place = this.places.get(data);
      this.places.delete(data);
      if (place) place.place();
      return true;
    });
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
    this.places.clear();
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
      this.rows.forget();
      this.drawn();
    });
  }

  idle() {
    return !this.handed && this.head === this.pending.length;
  }

  writeBytes(bytes) {
    this.write(this.decoder.decode(bytes, { stream: true }));
  }

  // A place in the text written so far: its row() is the buffer row the
  // cursor is on once all the text before it is drawn, and stays that row's
  // as the buffer scrolls; -1 until then, and once that row is gone (pushed
  // out of the scrollback, or the terminal reset), or if the place was
  // dropped before it was drawn.
  mark() {
    const place = new Place(this.rows);
    this.pending.push(place);
    if (!this.handed) this.handNext();
    return place;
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
      if (text instanceof Place) {
        this.placed += 1;
        this.places.set(String(this.placed), text);
        slice += `\x1b]${MARK_COMMAND};${this.placed}\x07`;
        this.pending[this.head] = null;
        this.head += 1;
        continue;
      }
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

// A place in the terminal's output: the buffer row the cursor was on when
// the terminal drew it.
class Place {
  constructor(rows) {
    this.rows = rows;
    this.at = null;
  }

  place() {
    this.at = this.rows.here();
  }

  row() {
    return this.at ? this.rows.rowOf(this.at) : -1;
  }
}

// The rows of places as the buffer drops its top rows (once its scrollback
// is full) or is reset. A row found when a place is drawn is counted down by
// the rows dropped since, which one marker of the terminal's own, at the
// newest place, counts: one alone, since the terminal updates every marker
// for every row it drops, and a long session has many thousands of places.
// When that marker is dropped, every place before it is gone too.
class PlaceRows {
  constructor(terminal) {
    this.terminal = terminal;
    this.forget();
  }

  // The places so far are gone (the terminal was reset).
  forget() {
    if (this.anchor) this.anchor.dispose();
    this.anchor = null;
    this.anchorLine = 0;
    this.dropped = 0;
    this.epoch = (this.epoch || 0) + 1;
  }

  // The rows dropped so far, or null if the places so far are gone.
  droppedNow() {
    if (!this.anchor) return this.dropped;
    if (this.anchor.isDisposed) return null;
    return this.dropped + this.anchorLine - this.anchor.line;
  }

  // The cursor's row now, as a place to find again.
  here() {
    const dropped = this.droppedNow();
    if (dropped === null) this.forget();
    const marker = this.terminal.registerMarker(0);
    if (!marker) return null;
    if (this.anchor) this.anchor.dispose();
    this.anchor = marker;
    this.anchorLine = marker.line;
    this.dropped = dropped === null ? 0 : dropped;
    return { row: marker.line, dropped: this.dropped, epoch: this.epoch };
  }

  rowOf(at) {
    const dropped = this.droppedNow();
    if (dropped === null || at.epoch !== this.epoch) return -1;
    const row = at.row - (dropped - at.dropped);
    return row >= 0 ? row : -1;
  }
}
