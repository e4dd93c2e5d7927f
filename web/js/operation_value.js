// The picture's operation line, which a screen reader announces, says the
// lit operation's value too: "Operation 5 of 13: F = E + Y = 0000000B". The
// value is read from the lit result's box in the drawing.
function litValue(operation) {
  const drawing = document.querySelector('#picture .picture-drawing svg');
  if (!drawing || operation === null || operation === undefined) return null;
  const selector = operation === 'Z' ? '[data-output="Z"]' : `[data-step="${operation}"]`;
  const result = drawing.querySelector(selector);
  const part = result && (result.closest('g') || result);
  const value = part && part.querySelector('.value');
  return value ? value.textContent.trim() : null;
}

export function sayOperationValues() {
  const container = document.getElementById('picture');
  const mend = () => {
    const line = document.getElementById('picture-operation');
    const picture = window.maaConsole && window.maaConsole.picture;
    if (!line || !picture) return;
    const value = litValue(picture.operation);
    if (value && !line.textContent.endsWith(` = ${value}`)) line.textContent += ` = ${value}`;
  };
  new MutationObserver(mend).observe(container, { subtree: true, childList: true, characterData: true });
  mend();
}
