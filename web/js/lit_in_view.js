// When the picture lights an operation, its result is scrolled into view if
// it is not already in the window, so that on a short screen the value
// shows beside the buttons that stepped to it.
function resultOf(operation) {
  const drawing = document.querySelector('#picture .picture-drawing svg');
  if (!drawing) return null;
  const selector = operation === 'Z' ? '[data-output="Z"]' : `[data-step="${operation}"]`;
  const found = drawing.querySelector(selector);
  return found ? found.closest('g') || found : null;
}

function inView(element) {
  const box = element.getBoundingClientRect();
  return box.top >= 0 && box.bottom <= window.innerHeight && box.left >= 0 && box.right <= window.innerWidth;
}

export function keepLitInView() {
  let shownOperation = null;
  new MutationObserver(() => {
    const picture = window.maaConsole && window.maaConsole.picture;
    const operation = picture ? picture.operation : null;
    if (operation === shownOperation) return;
    shownOperation = operation;
    if (operation === null || operation === undefined) return;
    const result = resultOf(operation);
    if (result && !inView(result)) result.scrollIntoView({ block: 'nearest', inline: 'nearest' });
  }).observe(document.getElementById('picture'), { subtree: true, attributes: true, attributeFilter: ['class'] });
}
