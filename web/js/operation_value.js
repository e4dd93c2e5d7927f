// The picture's operation line, which a screen reader announces, says the
// lit operation's value too: "Operation 5 of 13: F = E + Y = 0000000B". The
// value is read from the lit result's box in the drawing: its hexadecimal
// digits (kept in data-hex, also while the bit view shows binary digits), or
// "?" while predict mode hides it. The line without its value is kept, so
// that the value is said once however often the boxes are drawn again.
function litValue(operation) {
  const drawing = document.querySelector('#picture .picture-drawing svg');
  if (!drawing || operation === null || operation === undefined) return null;
  const selector = operation === 'Z' ? '[data-output="Z"]' : `[data-step="${operation}"]`;
  const result = drawing.querySelector(selector);
  const part = result && (result.closest('g') || result);
  const value = part && part.querySelector('.value');
  if (!value) return null;
  if (value.hasAttribute('data-hidden')) return '?';
  return (value.dataset.hex || value.textContent).trim();
}

export function sayOperationValues() {
  const container = document.getElementById('picture');
  let said = null;  // the text this module last wrote, value included
  const mend = () => {
    const line = document.getElementById('picture-operation');
    const picture = window.maaConsole && window.maaConsole.picture;
    if (!line || !picture) return;
    if (line.textContent !== said) line.dataset.line = line.textContent;  // written anew by the picture
    const value = litValue(picture.operation);
    const text = value ? `${line.dataset.line} = ${value}` : line.dataset.line;
    if (line.textContent !== text) line.textContent = text;
    said = text;
  };
  new MutationObserver(mend).observe(container, { subtree: true, childList: true, characterData: true });
  mend();
}
