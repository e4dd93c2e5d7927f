// The benchmark page: runs the step's rounds once the module is ready and
// shows the time a step takes; window.maaBench holds the figures for scripts.
const BLOCKS = 32767;

const bench = await createBench();
bench.ccall('maa_mainloop2_ns', 'number', ['number', 'number'], [BLOCKS, 1]);  // warms up
let rounds = 1;
let ns = 0;
for (;;) {
  const start = performance.now();
  ns = bench.ccall('maa_mainloop2_ns', 'number', ['number', 'number'], [BLOCKS, rounds]);
  if (performance.now() - start >= 300) break;
  rounds *= 2;
}
window.maaBench = { nsPerBlock: ns, blocks: BLOCKS * rounds };
document.getElementById('result').textContent =
  `${ns.toFixed(2)} ns a step (${BLOCKS * rounds} steps of mainloop2 in ${rounds} rounds)`;
