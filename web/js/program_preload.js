// Starts the program's worker as soon as the page begins to load, and its
// first run, typed at, as soon as the program is loaded: the program starts
// while the page's modules load and the terminal is set up, and the page's
// console takes the worker and what it said meanwhile. A classic script in
// the page's head: <script src="program_preload.js" data-program="NAME">.
// Opened as a file, the page cannot start a worker or its modules: it says
// so instead.
'use strict';

(() => {
  const script = document.currentScript;
  if (location.protocol === 'file:') {
    document.addEventListener('DOMContentLoaded', () => {
      document.getElementById('file-note').hidden = false;
      document.getElementById('status').textContent = 'The program cannot run from a file: see the note above.';
    });
    return;
  }
  const url = new URL('program_worker.js', script.src);
  url.searchParams.set('program', new URL(script.dataset.program + '.js', document.baseURI).href);
  const lock = `maa-program-${Date.now().toString(36)}-${Math.random().toString(36).slice(2, 10)}-0`;
  url.searchParams.set('lock', lock);
  url.searchParams.set('start', 'typed');
  const worker = new Worker(url);
  worker.maaLock = lock;
  // What the worker says before the page's console takes it, kept for it.
  worker.maaEarly = [];
  worker.onmessage = (event) => worker.maaEarly.push(event.data);
  worker.onerror = (event) => worker.maaEarly.push({ type: 'failed',
    message: event.message || 'the program could not be loaded' });
  window.maaPreloadedWorker = worker;
  // The browser's storage, where the page keeps its settings, opened while
  // the page's modules still load: its first reading takes a moment, which
  // the terminal's start would otherwise wait for.
  try {
    localStorage.getItem('maa-console.text-size');
  } catch {
    // a browser that keeps nothing: the page's defaults hold
  }
})();
