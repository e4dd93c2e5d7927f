// The controls above the terminal: Restart, replay of a session (a chosen
// file or one of the site's examples) and saving the screen as text.
const EXAMPLE_TABLES = [1, 2, 3, 4, 5, 6];

function saveText(fileName, text) {
  const link = document.createElement('a');
  link.href = URL.createObjectURL(new Blob([text], { type: 'text/plain' }));
  link.download = fileName;
  document.body.append(link);
  link.click();
  link.remove();
  setTimeout(() => URL.revokeObjectURL(link.href), 0);
}

export function setUpControls({ name, restart, stop, replay, screen }) {
  document.getElementById('restart').addEventListener('click', restart);

  const example = document.getElementById('example');
  for (const table of EXAMPLE_TABLES) {
    const option = document.createElement('option');
    option.value = `examples/${name}/table${table}.txt`;
    option.textContent = `Table ${table}`;
    example.append(option);
  }
  example.addEventListener('change', async () => {
    if (!example.value) return;
    stop();  // the old run ends at once, not when the session has come
    const response = await fetch(example.value);
    replay(await response.text());
    example.value = '';
  });

  const file = document.getElementById('session-file');
  file.addEventListener('change', async () => {
    if (file.files.length === 0) return;
    stop();
    replay(await file.files[0].text());
    file.value = '';
  });

  document.getElementById('save').addEventListener('click', () => {
    saveText(`${name}-session.txt`, screen());
  });
}
