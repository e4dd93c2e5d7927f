// A question asked in the page before something that throws the student's
// work away: an alert dialog with the action and Cancel, Cancel focused, Escape
// for Cancel, the focus kept inside while it is open and given back after.
export function askFirst(question, action) {
  const opener = document.activeElement;
  return new Promise((answer) => {
    const dialog = document.createElement('div');
    dialog.className = 'confirm-dialog';
    dialog.setAttribute('role', 'alertdialog');
    dialog.setAttribute('aria-modal', 'true');
    dialog.setAttribute('aria-labelledby', 'confirm-question');
    const text = Object.assign(document.createElement('p'), { id: 'confirm-question', textContent: question });
    const yes = Object.assign(document.createElement('button'), { type: 'button', textContent: action });
    const no = Object.assign(document.createElement('button'), { type: 'button', textContent: 'Cancel' });
    yes.dataset.answer = 'yes';
    no.dataset.answer = 'no';
    const buttons = document.createElement('div');
    buttons.className = 'confirm-buttons';
    buttons.append(yes, no);
    dialog.append(text, buttons);
    const backdrop = document.createElement('div');
    backdrop.className = 'confirm-backdrop';
    backdrop.append(dialog);
    const close = (value) => {
      backdrop.remove();
      if (opener && opener.isConnected) opener.focus();
      answer(value);
    };
    yes.addEventListener('click', () => close(true));
    no.addEventListener('click', () => close(false));
    dialog.addEventListener('keydown', (event) => {
      if (event.key === 'Escape') {
        event.preventDefault();
        close(false);
      } else if (event.key === 'Tab') {
        event.preventDefault();
        (document.activeElement === yes ? no : yes).focus();
      }
    });
    document.body.append(backdrop);
    no.focus();
  });
}
