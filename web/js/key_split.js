// Splits what the terminal sends for typed or pasted text into key presses,
// as a terminal program reads them: an escape sequence (ESC [ ... final,
// ESC O x, ESC x) is one key, so is a character outside the basic plane.
const ESC = '\x1b';

// One character at i: two code units for one outside the basic plane.
function characterEnd(data, i) {
  return i + (data.codePointAt(i) > 0xffff ? 2 : 1);
}

function sequenceEnd(data, start) {
  if (start + 1 >= data.length) return start + 1;
  const second = data[start + 1];
  if (second === '[') {
    let i = start + 2;
    while (i < data.length && !(data.charCodeAt(i) >= 0x40 && data.charCodeAt(i) <= 0x7e)) i += 1;
    return Math.min(i + 1, data.length);
  }
  if (second === 'O') return Math.min(start + 3, data.length);
  return characterEnd(data, start + 1);  // Alt and a character
}

export function splitKeys(data) {
  const keys = [];
  let i = 0;
  while (i < data.length) {
    const end = data[i] === ESC ? sequenceEnd(data, i) : characterEnd(data, i);
    keys.push(data.slice(i, end));
    i = end;
  }
  return keys;
}
