// Presentation mode, for a lecture hall: the terminal folds away and the
// picture takes the screen, drawn in the presentation layout (a whole step
// on the screen, values large enough for the back row); the explanation
// stands beside the drawing at the height of the lit operation, and a QR
// code of the page's link lets the class open the same step on their
// phones (made here, from the link alone: nothing is sent anywhere). Keys
// step it like slides, as a presenter's clicker does (PageDown, PageUp):
// ArrowRight, PageDown and Space on, ArrowLeft and PageUp back, Home and
// End to the step's first and last operation, F full screen, Escape leaves;
// P, with the focus out of the terminal, enters or leaves. The layout for a
// phone held upright is chosen here too.
import { element } from './dom_element.js';
import { STEP_LAYOUTS } from './step_drawing.js';

const PHONE = '(max-width: 30rem)';
// Where a key is the typist's, not the picture's.
const TYPING = 'input:not([type=range]), select, textarea, [contenteditable]';
// A focused control that Space and Enter activate.
const ACTIVATED = 'button, summary, [role=button], input, select, a[href]';

function inTerminal(target) {
  return Boolean(target && target.closest && target.closest('#terminal'));
}

// qrcode-generator's module, loaded the first time a code is drawn.
let qrModule = null;
function qrLibrary() {
  if (!qrModule) qrModule = import('./qrcode/qrcode.mjs').then((m) => m.default);
  return qrModule;
}

// The link as a QR code in SVG, one unit a module, with its quiet zone;
// null when the link is too long for any QR code.
export function qrSvg(qrcode, text) {
  for (const level of ['M', 'L']) {
    try {
      const code = qrcode(0, level);
      code.addData(text, 'Byte');
      code.make();
      const n = code.getModuleCount();
      let path = '';
      for (let r = 0; r < n; r += 1) {
        for (let c = 0; c < n; c += 1) if (code.isDark(r, c)) path += `M${c + 4} ${r + 4}h1v1h-1z`;
      }
      return { modules: n, svg: `<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 ${n + 8} ${n + 8}" `
        + `shape-rendering="crispEdges" aria-hidden="true"><rect width="${n + 8}" height="${n + 8}" fill="#fff"/>`
        + `<path d="${path}" fill="#000"/></svg>` };
    } catch {
      // Too long at this level: try the next, which holds more.
    }
  }
  return null;
}

export class Presentation {
  // act: { redraw(), step(by), first(), last(), shown() }: draw the entry
  // shown again (in the layout now wanted), step the operations on or back
  // across entries, light the first or last operation, and whether there
  // is a picture.
  constructor(act) {
    this.act = act;
    this.on = false;
    this.phone = matchMedia(PHONE);
    this.phone.addEventListener('change', () => act.redraw());
    this.button = element('button', { type: 'button', id: 'picture-present', textContent: 'Present',
      title: 'Presentation mode: the picture takes the screen (key P); arrows, PageDown and PageUp step it, '
        + 'F full screen, Escape leaves' });
    this.button.dataset.control = 'present';
    this.button.setAttribute('aria-pressed', 'false');
    this.button.setAttribute('aria-keyshortcuts', 'P');
    this.button.addEventListener('click', () => this.toggle());
    this.qrButton = element('button', { type: 'button', id: 'picture-qr-button', textContent: 'QR code',
      title: 'A QR code of this page\'s link, to open the same step on a phone' });
    this.qrButton.dataset.control = 'qr';
    this.qrButton.setAttribute('aria-pressed', 'true');
    this.qrButton.addEventListener('click', () => this.showQr(this.qrButton.getAttribute('aria-pressed') !== 'true'));
    this.qrBox = element('figure', { className: 'picture-qr', id: 'picture-qr', hidden: true });
    this.qrLink = null;
    document.addEventListener('keydown', (event) => this.key(event));
    document.addEventListener('fullscreenchange', () => this.place());
    window.addEventListener('resize', () => this.place());
  }

  // The layout the step is drawn in now: presentation, phone or standard (null).
  layout() {
    if (this.on) return STEP_LAYOUTS.present;
    return this.phone.matches ? STEP_LAYOUTS.phone : null;
  }

  set(on) {
    if (on === this.on) return;
    this.on = on;
    document.body.classList.toggle('presenting', on);
    this.button.setAttribute('aria-pressed', String(on));
    this.qrButton.hidden = !on;
    if (!on && document.fullscreenElement) document.exitFullscreen().catch(() => {});
    this.act.redraw();
    this.showQr(on && this.qrButton.getAttribute('aria-pressed') === 'true');
    if (!on) this.place();
  }

  toggle() {
    this.set(!this.on);
  }

  showQr(on) {
    this.qrButton.setAttribute('aria-pressed', String(on));
    this.qrBox.hidden = !(on && this.on);
    this.follow();
  }

  // The QR code of the page's link as it is now (the address follows the
  // picture), drawn again only when the link has changed.
  async follow() {
    if (this.qrBox.hidden) return;
    const link = location.href;
    if (link === this.qrLink) return;
    this.qrLink = link;
    const qrcode = await qrLibrary();
    if (link !== this.qrLink) return;
    const code = qrSvg(qrcode, link);
    this.qrBox.dataset.link = link;
    this.qrBox.dataset.modules = code ? String(code.modules) : '0';
    const caption = element('figcaption', { textContent: code ? 'This step on your phone'
      : 'The link is too long for a QR code' });
    this.qrBox.replaceChildren(caption);
    if (code) {
      this.qrBox.insertAdjacentHTML('afterbegin', code.svg);
      this.qrBox.setAttribute('aria-label', 'A QR code of this page\'s link');
    }
  }

  // The explanation beside the drawing, its top at the height of the lit
  // operation where the screen has room for it.
  place() {
    const box = document.getElementById('picture-explain');
    if (!box) return;
    if (!this.on) {
      box.style.removeProperty('margin-top');
      return;
    }
    box.style.marginTop = '0px';
    const lit = document.querySelector('#picture .picture-drawing .op[aria-current]');
    if (!lit) return;
    const litBox = lit.getBoundingClientRect();
    const top = box.getBoundingClientRect().top;
    const room = innerHeight - box.getBoundingClientRect().height - 8 - top;
    const wanted = litBox.top + litBox.height / 2 - 40 - top;
    box.style.marginTop = `${Math.max(0, Math.min(wanted, room))}px`;
  }

  // After each change of the picture: the explanation placed, the QR code
  // following the link (which the address sets just after).
  changed() {
    if (!this.on) return;
    this.place();
    setTimeout(() => this.follow(), 0);
  }

  fullScreen() {
    if (document.fullscreenElement) document.exitFullscreen().catch(() => {});
    else document.documentElement.requestFullscreen?.().catch(() => {});
  }

  key(event) {
    if (event.defaultPrevented || event.ctrlKey || event.altKey || event.metaKey || !this.act.shown()) return;
    const target = event.target;
    const key = event.key;
    // A clicker's PageDown and PageUp step on from a one-line field too (the
    // field has no use for them); every other key there is the typist's.
    const clicker = this.on && (key === 'PageDown' || key === 'PageUp');
    const field = target.closest && target.closest(TYPING);
    if (inTerminal(target) || (field && !(clicker && field.matches('input')))) return;
    if (key === 'p' || key === 'P') {
      event.preventDefault();
      this.toggle();
      return;
    }
    if (!this.on) return;
    const activated = target.closest && target.closest(ACTIVATED);
    const slider = target.matches && target.matches('input[type=range]');
    const actions = {
      PageDown: () => this.act.step(1),
      PageUp: () => this.act.step(-1),
      ArrowRight: slider ? null : () => this.act.step(1),
      ArrowLeft: slider ? null : () => this.act.step(-1),
      ' ': activated ? null : () => this.act.step(1),
      Home: slider ? null : () => this.act.first(),
      End: slider ? null : () => this.act.last(),
      f: () => this.fullScreen(),
      F: () => this.fullScreen(),
      Escape: () => this.set(false),
    };
    const action = actions[key];
    if (!action) return;
    event.preventDefault();
    action();
  }
}
