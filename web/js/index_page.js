// The index page: opened as a file it says why the programs cannot run
// there; served, it keeps the site for use with no network.
'use strict';

if (location.protocol === 'file:') {
  document.getElementById('file-note').hidden = false;
} else if ('serviceWorker' in navigator) {
  navigator.serviceWorker.register('service_worker.js').catch(() => {});
}
