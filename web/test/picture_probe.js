// The test site's picture module: shows each probe message it receives in
// the picture container, so that a test sees the module load and the
// program's messages arrive.
document.addEventListener('maa:probe', (event) => {
  document.getElementById('picture').textContent = JSON.stringify(event.detail);
});
