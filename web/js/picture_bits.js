// The bit view's own layout beside the drawing: the words of the operation
// selected (its operands, then what it makes), or every word when none is,
// one under another, each as 32 binary digits in groups of 8 at a size that
// can be read on a projector and a phone. Bits 31 to 16 and 15 to 0 are two
// halves that wrap onto two rows where the line is too narrow for both; the
// bits an operation moved, forced or changed, or that a flip changed, are
// marked as in the drawing.

export const BIT_TABLE_STYLE = `
#picture .picture-bit-table { margin: 0.3rem 0 0.5rem; }
#picture .picture-bit-table[hidden] { display: none; }
#picture .bit-row { display: flex; flex-wrap: wrap; align-items: baseline; gap: 0 0.8rem; padding: 0.1rem 0;
  border-bottom: 1px solid #eee; }
#picture .bit-name { flex: 0 0 11rem; font-size: 0.9rem; overflow: hidden; text-overflow: ellipsis;
  white-space: nowrap; }
#picture .bit-digits { display: flex; flex-wrap: wrap; gap: 0 1.2ch;
  font: 15px ui-monospace, "DejaVu Sans Mono", Menlo, Consolas, monospace; }
#picture .bit-half { white-space: pre; }
#picture .bit-digits .bit { font-weight: 700; }
#picture .bit-digits .bit.moved { color: #1a5fd0; }
#picture .bit-digits .bit.forced { color: #b8590c; }
#picture .bit-digits .bit.changed { color: #c0205a; }
#picture .bit-digits .bit.flipped { color: #fff; background: #7a2cc0; }
@media (max-width: 30rem) { #picture .bit-name { flex-basis: 100%; } }
`;

function half(word, from, marks) {
  const span = document.createElement('span');
  span.className = 'bit-half';
  for (let bit = from; bit > from - 16; bit -= 1) {
    const digit = String((word >>> bit) & 1);
    const mark = marks.get(bit);
    if (mark) {
      const b = document.createElement('span');
      b.className = `bit ${mark}`;
      b.dataset.mark = mark;
      b.dataset.bit = String(bit);
      b.textContent = digit;
      span.append(b);
    } else {
      span.append(digit);
    }
    if (bit === from - 8 + 1) span.append(' ');
  }
  return span;
}

// One word's row: its name as the drawing labels it, and its digits (or
// "?" where predict mode hides it; a word of quorrel's cells as it is).
export function bitRow(name, hex, marks, hidden) {
  const row = document.createElement('div');
  row.className = 'bit-row';
  row.dataset.word = name;
  const label = document.createElement('span');
  label.className = 'bit-name';
  label.textContent = name;
  label.title = name;
  const digits = document.createElement('span');
  digits.className = 'bit-digits';
  if (hidden) {
    row.dataset.hidden = '';
    digits.textContent = '?';
  } else if (!/^[0-9A-F]{8}$/.test(hex)) {
    digits.textContent = hex;
  } else {
    row.dataset.hex = hex;
    const word = parseInt(hex, 16);
    digits.append(half(word, 31, marks), half(word, 15, marks));
  }
  row.append(label, digits);
  return row;
}
