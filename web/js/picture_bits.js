// The bit view's own layout beside the drawing: the words of the operation
// selected (its operands, then what it makes), or every word when none is,
// one under another, each as 32 binary digits in groups of 8 at a size that
// can be read on a projector and a phone. Bits 31 to 16 and 15 to 0 are two
// halves that wrap onto two rows where the line is too narrow for both; the
// bits an operation moved, forced or changed, or that a flip changed, are
// marked as in the drawing (site.css lays the rows out).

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
