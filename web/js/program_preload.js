// Starts the program's worker as soon as the page begins to load, so that
// the program is loaded and compiled while the terminal is set up; the
// page's first run takes it. A classic script in the page's head:
// <script src="program_preload.js" data-program="NAME">.
'use strict';

(() => {
  const script = document.currentScript;
  const url = new URL('program_worker.js', script.src);
  url.searchParams.set('program', new URL(script.dataset.program + '.js', document.baseURI).href);
  window.maaPreloadedWorker = new Worker(url);
})();
