// The output pipe's marks in a slice handed to a stand-in terminal: the
// slice in order as its texts and the numbers of its marks (the command
// ESC ] 7770 ; N BEL, which the terminal hands to the pipe's handler).
const START = '\x1b]7770;';
const END = '\x07';

export function sliceParts(slice) {
  const parts = [];
  let from = 0;
  for (;;) {
    const at = slice.indexOf(START, from);
    if (at < 0) break;
    const end = slice.indexOf(END, at);
    if (at > from) parts.push({ text: slice.slice(from, at) });
    parts.push({ mark: slice.slice(at + START.length, end) });
    from = end + END.length;
  }
  if (from < slice.length) parts.push({ text: slice.slice(from) });
  return parts;
}

// The slice as the terminal shows it: the marks show nothing.
export const shownText = (slice) => sliceParts(slice).map((p) => p.text || '').join('');
