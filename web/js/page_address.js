// The page's address says what it shows and opens it again:
// #example=table4&step=1&op=7 replays Table 4's example, shows the
// picture's step 1 (the slider's number) and lights operation 7 (1 to 12,
// or Z, as the picture names it). The address follows the picture as the
// student steps through it.
export function parseAddress(hash) {
  const params = new URLSearchParams(hash.replace(/^#/, ''));
  const table = /^table([1-9][0-9]*)$/.exec(params.get('example') || '');
  const step = /^[1-9][0-9]*$/.test(params.get('step') || '') ? Number(params.get('step')) : null;
  const op = params.get('op');
  const operation = /^([1-9]|1[0-2])$/.test(op || '') ? Number(op) : (op === 'Z' || op === 'z' ? 'Z' : null);
  return { table: table ? Number(table[1]) : null, step, operation };
}

export function addressOf({ table, step, operation }) {
  const params = new URLSearchParams();
  if (table !== null) params.set('example', `table${table}`);
  if (step !== null) params.set('step', String(step));
  if (operation !== null && operation !== undefined) params.set('op', String(operation));
  const text = params.toString();
  return text ? `#${text}` : '';
}

const picture = () => (window.maaConsole && window.maaConsole.picture) || null;

function waitFor(check, timeoutMs) {
  return new Promise((resolve) => {
    const end = performance.now() + timeoutMs;
    const poll = () => {
      const value = check();
      if (value || performance.now() > end) resolve(value);
      else setTimeout(poll, 20);
    };
    poll();
  });
}

// Shows step (1-based) and lights operation by the picture's own controls.
async function showInPicture(step, operation) {
  const state = await waitFor(() => { const p = picture(); return p && p.count > 0 && p; }, 10000);
  if (!state) return;
  const slider = document.getElementById('picture-slider');
  if (step !== null && slider) {
    slider.value = String(Math.min(step, state.count) - 1);
    slider.dispatchEvent(new Event('input'));
  }
  if (operation === null) return;
  const next = document.getElementById('picture-next');
  document.getElementById('picture-all')?.click();
  for (let i = 0; next && i < 16 && String(state.operation) !== String(operation); i += 1) next.click();
}

// examples.replayExample(table) replays an example; program tells when it ends.
export function setUpAddress({ program, replayExample }) {
  let table = null;
  let following = false;

  const follow = () => {
    if (!following) return;
    const p = picture();
    const shown = p && p.index >= 0;
    const address = addressOf({ table, step: shown ? p.index + 1 : null, operation: shown ? p.operation : null });
    if (address !== location.hash && !(address === '' && location.hash === '')) {
      history.replaceState(null, '', address || location.pathname + location.search);
    }
  };
  const container = document.getElementById('picture');
  new MutationObserver(follow).observe(container, { subtree: true, childList: true, attributes: true,
                                                    attributeFilter: ['class', 'value'] });
  container.addEventListener('input', () => setTimeout(follow, 0));
  container.addEventListener('click', () => setTimeout(follow, 0));

  const open = async () => {
    const wanted = parseAddress(location.hash);
    if (wanted.table === null || wanted.table > 6) {
      following = true;
      return;
    }
    following = false;
    await replayExample(wanted.table);
    await waitFor(() => program.status !== null, 60000);
    await showInPicture(wanted.step, wanted.operation);
    following = true;
    follow();
  };
  window.addEventListener('hashchange', () => {
    const wanted = parseAddress(location.hash);
    if (wanted.table !== null && wanted.table !== table) open();
  });

  return {
    replayed(chosen) {
      table = chosen;
      follow();
    },
    link: () => location.href,
    open,
  };
}
