// A count as the page writes it: a whole number in digits grouped by
// thousands with commas (1,048,576), as English writes it. Written out
// rather than by toLocaleString, whose first call loads the browser's locale
// data and takes some 15 ms of the page's start. Pure.
export function countText(n) {
  const digits = String(Math.trunc(Math.abs(n)));
  return (n < 0 ? '-' : '') + digits.replace(/\B(?=(\d{3})+$)/g, ',');
}
