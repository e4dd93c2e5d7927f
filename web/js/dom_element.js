// An element of the page made in one call: its tag, its properties (as the
// DOM names them: className, textContent, hidden, onclick, …) and its
// children.
export function element(tag, props = {}, children = []) {
  const e = Object.assign(document.createElement(tag), props);
  for (const child of children) e.append(child);
  return e;
}
