// Starts the program's worker as soon as the page begins to load, so that
// the program is loaded and compiled while the terminal is set up; the
// page's first run takes it. A classic script in the page's head:
// <script src="program_preload.js" data-program="NAME">. Opened as a file,
// the page cannot start a worker or its modules: it says so instead.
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
  window.maaPreloadedWorker = new Worker(url);
})();
