"""The picture in a lecture hall, on a phone, on paper and on a slide, in
headless Chromium: presentation mode (a whole step on the screen, digits
and captions large enough, values readable, its keys, Play across steps,
its QR code and its link), the phone held upright (no sideways scroll, the
step's buttons on the screen, controls large enough, the terminal in its
own box), the print (the explanation with its drawing on one page) and the
16:9 slides."""
import base64
import io
import re
import tempfile
import xml.etree.ElementTree as ElementTree

import pytest
from PIL import Image

from chromium import wait_until
from program_page import ENTER, ProgramPage
from access_test import downloaded, press

PAGE_DOWN = {"key": "PageDown", "code": "PageDown", "windowsVirtualKeyCode": 34}
PAGE_UP = {"key": "PageUp", "code": "PageUp", "windowsVirtualKeyCode": 33}
KEYS = {
    "ArrowRight": {"key": "ArrowRight", "code": "ArrowRight", "windowsVirtualKeyCode": 39},
    "ArrowLeft": {"key": "ArrowLeft", "code": "ArrowLeft", "windowsVirtualKeyCode": 37},
    "Space": {"key": " ", "code": "Space", "windowsVirtualKeyCode": 32, "text": " "},
    "Home": {"key": "Home", "code": "Home", "windowsVirtualKeyCode": 36},
    "End": {"key": "End", "code": "End", "windowsVirtualKeyCode": 35},
    "Escape": {"key": "Escape", "code": "Escape", "windowsVirtualKeyCode": 27},
    "P": {"key": "p", "code": "KeyP", "windowsVirtualKeyCode": 80, "text": "p"},
    "PageDown": PAGE_DOWN,
    "PageUp": PAGE_UP,
}


def opened(browser, site_url, width, height, address, program="vantrel"):
    """A program's page at a size, loaded afresh at an address, its operation lit."""
    page = ProgramPage(browser, site_url + "quorrel.html")
    page.call("Emulation.setDeviceMetricsOverride", {"width": width, "height": height, "deviceScaleFactor": 1,
                                                     "mobile": width < 500})
    page.call("Page.navigate", {"url": site_url + f"{program}.html{address}"})
    wait_until(lambda: page.evaluate("!!(window.maaConsole && maaConsole.picture && maaConsole.picture.operation"
                                     f" && document.body.dataset.program === '{program}')"), 30, "the lit operation")
    return page


def operation(page):
    return page.evaluate("[maaConsole.picture.index, String(maaConsole.picture.operation)]")


def blur(page):
    page.evaluate("document.activeElement && document.activeElement.blur()")


# Every value's and caption's size on the screen (the text's font size times
# the drawing's scale), where the step lies on the screen, and whether the
# page scrolls; the contrast of each value against its box, through the
# opacity of every part it lies in.
MEASURE = """(() => {
  const svg = document.querySelector('#picture svg');
  const scale = svg.getBoundingClientRect().height / svg.viewBox.baseVal.height;
  const px = (e) => parseFloat(getComputedStyle(e).fontSize) * scale;
  const rgb = (c) => c.match(/[0-9.]+/g).slice(0, 3).map(Number);
  const lum = (c) => { const v = c.map((x) => {
    x /= 255; return x <= 0.03928 ? x / 12.92 : ((x + 0.055) / 1.055) ** 2.4; });
                       return 0.2126 * v[0] + 0.7152 * v[1] + 0.0722 * v[2]; };
  const ground = rgb(getComputedStyle(svg.querySelector('.background')).fill);
  const opacity = (e) => { let o = 1;
    for (let n = e; n && n !== svg; n = n.parentNode) o *= Number(getComputedStyle(n).opacity); return o; };
  const over = (top, under, a) => top.map((t, i) => t * a + under[i] * (1 - a));
  const contrasts = [...svg.querySelectorAll('.value')].map((v) => {
    const part = v.closest('.part');
    const a = opacity(part);
    const box = over(rgb(getComputedStyle(part.querySelector('rect')).fill), ground, a);
    const text = over(rgb(getComputedStyle(v).fill), box, a);
    const [hi, lo] = [lum(box), lum(text)].sort((x, y) => y - x);
    return (hi + 0.05) / (lo + 0.05);
  });
  const all = [...svg.querySelectorAll('.part')].map((p) => p.getBoundingClientRect());
  return {
    values: Math.min(...[...svg.querySelectorAll('.value')].map(px)),
    captions: Math.min(...[...svg.querySelectorAll('.caption')].map(px)),
    contrast: Math.min(...contrasts),
    top: Math.min(...all.map((r) => r.top)), bottom: Math.max(...all.map((r) => r.bottom)),
    left: Math.min(...all.map((r) => r.left)), right: Math.max(...all.map((r) => r.right)),
    width: innerWidth, height: innerHeight,
    scrollWidth: document.scrollingElement.scrollWidth, scrollHeight: document.scrollingElement.scrollHeight,
    z: !!svg.querySelector('[data-output="Z"]'), inputs: svg.querySelectorAll('[data-input]').length,
  };
})()"""


@pytest.mark.parametrize("width, height, digits, captions", [(1920, 1080, 32, 20), (1280, 720, 0, 0)])
def test_presentation_shows_a_whole_step_large_and_readable(browser, site_url, width, height, digits, captions):
    page = opened(browser, site_url, width, height, "#example=table4&step=1&op=5&present=1")
    wait_until(lambda: page.evaluate("maaConsole.picture.present"), 10, "presentation mode")
    m = page.evaluate(MEASURE)
    assert m["z"] and m["inputs"] == 9, m
    # Inputs to Z on the screen, and nothing to scroll.
    assert m["top"] >= 0 and m["bottom"] <= m["height"] and m["left"] >= 0 and m["right"] <= m["width"], m
    assert m["scrollWidth"] <= m["width"] and m["scrollHeight"] <= m["height"], m
    assert m["values"] >= digits and m["captions"] >= captions, m
    # Every value, the computed ones beside the lit one included, at 4.5:1 or more.
    assert m["contrast"] >= 4.5, m
    assert page.evaluate("getComputedStyle(document.querySelector('.terminal-column')).display") == "none"
    # The lit one stands out: its box is marked apart from the others.
    lit, other = page.evaluate("""(() => {
      const s = (sel) => { const c = getComputedStyle(document.querySelector(sel)); return [c.fill, c.strokeWidth]; };
      return [s('#picture .part.lit rect'), s('#picture .part.result:not(.lit) rect')]; })()""")
    assert lit != other
    # The explanation beside the drawing, level with the lit operation.
    near = page.evaluate("""(() => {
      const e = document.getElementById('picture-explain').getBoundingClientRect();
      const d = document.querySelector('#picture svg').getBoundingClientRect();
      const op = document.querySelector('#picture .op[aria-current]').getBoundingClientRect();
      const mid = op.top + op.height / 2;
      return { beside: e.left >= d.right && e.left - d.right < 60, level: e.top - 60 <= mid && mid <= e.bottom + 60,
               onScreen: e.bottom <= innerHeight }; })()""")
    assert near == {"beside": True, "level": True, "onScreen": True}


def test_presentation_keys_step_like_slides(browser, site_url):
    page = opened(browser, site_url, 1920, 1080, "#example=table4&step=1&op=1")
    blur(page)
    press(page, KEYS["P"])
    wait_until(lambda: page.evaluate("maaConsole.picture.present"), 5, "presentation mode by P")
    wait_until(lambda: "present=1" in page.evaluate("location.hash"), 5, "present=1 in the address")
    steps = [("PageDown", (0, "2")), ("ArrowRight", (0, "3")), ("Space", (0, "4")), ("PageUp", (0, "3")),
             ("ArrowLeft", (0, "2")), ("End", (0, "Z")), ("PageDown", (1, "1")), ("PageUp", (0, "Z")),
             ("Home", (0, "1"))]
    for key, where in steps:
        press(page, KEYS[key])
        wait_until(lambda w=where: tuple(operation(page)) == w, 5, f"{key} to {where}")
    # A clicker steps on from a field too, where the other keys are typed.
    page.evaluate("document.querySelector('[data-control=edit]').click();"
                  " document.getElementById('picture-edit-M').focus()")
    press(page, PAGE_DOWN)
    wait_until(lambda: tuple(operation(page)) == (0, "2"), 5, "PageDown from a field")
    press(page, KEYS["Home"])
    assert tuple(operation(page)) == (0, "2")
    press(page, PAGE_UP)
    wait_until(lambda: tuple(operation(page)) == (0, "1"), 5, "PageUp from a field")
    page.evaluate("document.querySelector('[data-control=edit]').click()")
    blur(page)
    press(page, {"key": "f", "code": "KeyF", "windowsVirtualKeyCode": 70, "text": "f"})
    wait_until(lambda: page.evaluate("document.fullscreenElement === document.documentElement"), 5,
               "full screen by F")
    press(page, {"key": "f", "code": "KeyF", "windowsVirtualKeyCode": 70, "text": "f"})
    wait_until(lambda: page.evaluate("document.fullscreenElement") is None, 5, "full screen left by F")
    press(page, KEYS["Escape"])
    wait_until(lambda: page.evaluate("maaConsole.picture.present") is False, 5, "presentation left by Escape")
    assert page.evaluate("getComputedStyle(document.querySelector('.terminal-column')).display") != "none"
    # Out of presentation mode the keys are the page's again; in the terminal P is typed.
    press(page, KEYS["PageDown"])
    assert tuple(operation(page)) == (0, "1")
    page.evaluate("maaConsole.terminal.focus()")
    press(page, KEYS["P"])
    assert page.evaluate("maaConsole.picture.present") is False


@pytest.mark.parametrize("mode", ["", "&bits=1", "&predict=1", "&present=1"])
def test_play_runs_on_across_steps_in_every_mode(browser, site_url, mode):
    page = opened(browser, site_url, 1280, 720, "#example=table4&step=1&op=11" + mode)
    page.evaluate("document.getElementById('picture-speed').value = '10';"
                  " document.getElementById('picture-speed').dispatchEvent(new Event('input'));"
                  " document.getElementById('picture-play').click()")
    wait_until(lambda: tuple(operation(page)) == (1, "2"), 10, "Play on into step 2")
    assert page.evaluate("maaConsole.picture.playing") is True
    count = page.evaluate("maaConsole.picture.count")
    wait_until(lambda: page.evaluate("maaConsole.picture.playing") is False, 30, "Play stopping at the end")
    assert operation(page)[0] == count - 1


def test_the_qr_code_follows_the_link(browser, site_url):
    page = opened(browser, site_url, 1920, 1080, "#example=table4&step=1&op=5&present=1")
    wait_until(lambda: page.evaluate("document.getElementById('picture-qr').dataset.link") is not None, 10, "the QR")
    press(page, PAGE_DOWN)
    wait_until(lambda: page.evaluate("document.getElementById('picture-qr').dataset.link === location.href"
                                     " && location.hash.includes('op=6')"), 10, "the QR of the new link")
    qr = page.evaluate("""(() => {
      const box = document.getElementById('picture-qr');
      const path = box.querySelector('svg path').getAttribute('d');
      const dark = new Set([...path.matchAll(/M(\\d+) (\\d+)/g)].map((m) => `${m[1] - 4},${m[2] - 4}`));
      return { modules: Number(box.dataset.modules), dark: [...dark], shown: box.getBoundingClientRect().width };
    })()""")
    n = qr["modules"]
    assert n >= 21 and (n - 17) % 4 == 0
    dark = set(tuple(map(int, d.split(","))) for d in qr["dark"])
    # The three finder patterns: a 7-module ring round a 3-module square, light between.
    for r0, c0 in ((0, 0), (0, n - 7), (n - 7, 0)):
        for r in range(7):
            for c in range(7):
                ring = r in (0, 6) or c in (0, 6)
                core = 2 <= r <= 4 and 2 <= c <= 4
                assert ((c0 + c, r0 + r) in dark) == (ring or core), (r0, c0, r, c)
    assert qr["shown"] >= 150
    # The button hides and shows it.
    page.evaluate("document.querySelector('[data-control=qr]').click()")
    assert page.evaluate("document.getElementById('picture-qr').hidden") is True


def test_a_presentation_link_reopens_presenting(browser, site_url):
    page = opened(browser, site_url, 1280, 720, "#example=table4&step=2&op=9&present=1")
    wait_until(lambda: page.evaluate("maaConsole.picture.present") and tuple(operation(page)) == (1, "9"), 10,
               "the step and operation, presenting")
    assert "present=1" in page.evaluate("location.hash")


PHONE_CONTROLS = """(() => [...document.querySelectorAll(
  'button, select, input, a[href], #picture .op[role=button]')]
  .filter((e) => e.getClientRects().length && getComputedStyle(e).visibility !== 'hidden')
  .map((e) => { const r = e.getBoundingClientRect(); return [e.id || e.className.baseVal || e.className || e.tagName,
                Math.round(r.width * 10) / 10, Math.round(r.height * 10) / 10]; })
  .filter(([, w, h]) => w < 44 || h < 44))()"""


def test_a_phone_steps_with_the_buttons_on_the_screen(browser, site_url):
    page = opened(browser, site_url, 390, 844, "#example=table4&step=1&op=1")
    sizes = page.evaluate("""(() => { const svg = document.querySelector('#picture svg');
      const box = svg.closest('.picture-drawing');
      return { page: document.scrollingElement.scrollWidth, width: innerWidth, drawing: box.scrollWidth,
               box: box.clientWidth, svg: svg.getBoundingClientRect().right,
               names: Math.min(...[...svg.querySelectorAll('.op-name, .caption, .op-number')]
                 .map((e) => e.getBoundingClientRect().height)) }; })()""")
    assert sizes["page"] <= sizes["width"] and sizes["drawing"] <= sizes["box"], sizes
    assert sizes["svg"] <= sizes["width"] and sizes["names"] >= 11, sizes
    assert page.evaluate(PHONE_CONTROLS) == []
    for n in range(2, 14):
        page.evaluate("document.getElementById('picture-next').click()")
        wait_until(lambda k=n: operation(page)[1] == ("Z" if k == 13 else str(k)), 5, f"operation {n}")
        on_screen = page.evaluate("""(() => {
          const r = document.getElementById('picture-next').getBoundingClientRect();
          const hit = document.elementFromPoint(r.left + r.width / 2, r.top + r.height / 2);
          return r.top >= 0 && r.bottom <= innerHeight && hit && hit.closest('#picture-next') !== null; })()""")
        assert on_screen, f"Next off the screen at operation {n}"
    # The terminal keeps its text in its own box, scrolled there, its prompt's line in view.
    term = page.evaluate("""(() => { const t = document.getElementById('terminal');
      const b = maaConsole.terminal.buffer.active;
      const cell = t.querySelector('.xterm-screen').getBoundingClientRect().width / maaConsole.terminal.cols;
      const x = b.cursorX * cell - t.scrollLeft;
      return { page: document.scrollingElement.scrollWidth, width: innerWidth, right: t.getBoundingClientRect().right,
               cursor: x >= 0 && x <= t.clientWidth }; })()""")
    assert term == {"page": term["width"], "width": term["width"], "right": term["right"], "cursor": True}
    assert term["right"] <= term["width"]


def pdf_pages(page, hide_picture=False):
    if hide_picture:
        page.evaluate("document.head.insertAdjacentHTML('beforeend',"
                      " '<style id=no-picture>@media print { #picture { display: none !important; } }</style>')")
    pdf = base64.b64decode(page.call("Page.printToPDF", {"paperWidth": 8.27, "paperHeight": 11.69})["data"])
    page.evaluate("document.getElementById('no-picture')?.remove()")
    return len(re.findall(rb"/Type\s*/Page[^s]", pdf))


@pytest.mark.parametrize("predict", [False, True])
def test_the_print_keeps_the_explanation_with_its_drawing_unfaded(browser, site_url, predict):
    address = "#example=table4&step=1&op=5" + ("&predict=1" if predict else "")
    page = opened(browser, site_url, 1280, 720, address)
    wait_until(lambda: page.evaluate("maaConsole.picture.predict") is predict, 5, "the mode")
    # The session alone, and with the picture: the picture takes one page more.
    assert pdf_pages(page) == pdf_pages(page, hide_picture=True) + 1
    page.call("Emulation.setEmulatedMedia", {"media": "print"})
    looks = page.evaluate("""(() => { const svg = document.querySelector('#picture svg');
      return { faded: [...svg.querySelectorAll('.part')].filter((p) => getComputedStyle(p).opacity !== '1').length,
               marks: [...svg.querySelectorAll('.value')].filter((v) => v.textContent === '?').length,
               explained: document.getElementById('picture-explain').innerText.length }; })()""")
    page.call("Emulation.setEmulatedMedia", {"media": ""})
    assert looks["faded"] == 0 and looks["explained"] > 40, looks
    assert (looks["marks"] > 0) == predict, looks


@pytest.mark.parametrize("address, present", [("#example=table4&step=1&op=11", False),
                                              ("#example=table4&step=1&op=11&present=1", True)])
def test_the_slides_are_16_9_unfaded_with_the_explanation(browser, site_url, address, present):
    page = opened(browser, site_url, 1280, 720, address)
    wait_until(lambda: page.evaluate("maaConsole.picture.present") is present, 10, "the mode")
    explained = page.evaluate("document.getElementById('picture-explain').innerText")
    inner = page.evaluate("document.querySelector('#picture [data-step=\"11\"]').dataset.inner")
    with tempfile.TemporaryDirectory() as folder:
        page.browser.call("Browser.setDownloadBehavior", {"behavior": "allow", "downloadPath": folder})
        page.evaluate("document.getElementById('download-svg').click();"
                      " document.getElementById('download-png').click()")
        svg = downloaded(folder, r"vantrel-picture-1-op-11\.svg")
        png = downloaded(folder, r"vantrel-picture-1-op-11\.png")
        root = ElementTree.parse(svg).getroot()
        image = Image.open(io.BytesIO(png.read_bytes()))
    assert root.get("viewBox") == "0 0 960 540" and image.size == (1920, 1080)
    ns = "{http://www.w3.org/2000/svg}"
    drawing = root.find(f"{ns}svg")
    assert "focused" not in drawing.get("class")
    side = " ".join(t.text or "" for t in root.find(f"{ns}g[@class='slide-side']").iter(f"{ns}text"))
    # The explanation's words, and each inner word of the product (u, l, s, car), on the slide.
    words = re.findall(r"[0-9A-F]{8}", explained)
    assert words and all(w in side for w in words)
    for pair in inner.split():
        assert pair.split("=")[1] in side, pair
    assert len(set(image.convert("L").getdata())) > 10


CURSOR_IN_BOX = """(() => { const t = document.getElementById('terminal');
  const screen = t.querySelector('.xterm-screen').getBoundingClientRect();
  const cell = screen.width / maaConsole.terminal.cols;
  const x = screen.left + maaConsole.terminal.buffer.active.cursorX * cell;
  const box = t.getBoundingClientRect();
  return { inBox: x >= box.left && x + cell <= box.right, scrolled: t.scrollLeft,
           pageWidth: document.scrollingElement.scrollWidth, width: innerWidth,
           column: maaConsole.terminal.buffer.active.cursorX }; })()"""


def test_on_a_phone_the_terminal_scrolls_in_its_box_to_keep_the_cursor_in_view(browser, site_url):
    page = ProgramPage(browser, site_url + "quorrel.html")
    page.call("Emulation.setDeviceMetricsOverride", {"width": 390, "height": 844, "deviceScaleFactor": 1,
                                                     "mobile": True})
    page.call("Page.navigate", {"url": site_url + "vantrel.html"})
    wait_until(lambda: page.evaluate("!!document.body && document.body.dataset.program === 'vantrel'"
                                     " && !!window.maaConsole && maaConsole.waiting"), 20, "vantrel's first read")
    page.evaluate("maaConsole.terminal.focus()")
    page.key("3")  # test main
    page.wait_for_read(1)
    page.keys(["1", ENTER])  # to enter the words
    page.wait_for_read(2)
    at_prompt = page.evaluate(CURSOR_IN_BOX)
    assert at_prompt["inBox"] and at_prompt["pageWidth"] <= at_prompt["width"], at_prompt
    page.keys(list("0" * 60))  # a long word typed after "Enter A (8 hex):"
    wait_until(lambda: page.evaluate(CURSOR_IN_BOX)["column"] >= 60, 10, "the typed line")
    typed = page.evaluate(CURSOR_IN_BOX)
    assert typed["inBox"] and typed["scrolled"] > 0 and typed["pageWidth"] <= typed["width"], typed
