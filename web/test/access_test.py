"""The page for every student, in headless Chromium: leaving the terminal by
keyboard, copying with a selection, the screen-reader mode, the question
before typed work is thrown away, links that open an example's step and
operation, the picture's downloads and the print style."""
import pathlib
import time
import re
import tempfile
import xml.etree.ElementTree as ElementTree

import pytest
from PIL import Image

from chromium import wait_until
from program_page import ENTER, ProgramPage
from value_table import STEP_NUMBERS

ESCAPE = {"key": "Escape", "code": "Escape", "windowsVirtualKeyCode": 27}
TAB = {"key": "Tab", "code": "Tab", "windowsVirtualKeyCode": 9}
ACTIVE = "document.activeElement && (document.activeElement.id || document.activeElement.className)"
IN_TERMINAL = "document.activeElement === maaConsole.terminal.textarea"


def press(page, event, modifiers=0):
    for kind in ("keyDown", "keyUp"):
        page.call("Input.dispatchKeyEvent", {"type": kind, "modifiers": modifiers, **event})


def example_screen(site, program, table):
    return (site / "examples" / program / f"table{table}.screen").read_text()


def replay_example(page, table):
    page.evaluate("(() => { const list = document.getElementById('example');"
                  f" list.value = list.options[{table}].value; list.dispatchEvent(new Event('change')); }})()")
    page.wait_for_end(timeout=30)


@pytest.mark.parametrize("program, keys, kind", [
    ("vantrel", [], "key"),
    ("vantrel", [ENTER], "line"),
    ("quorrel", [], "line"),
])
def test_escape_then_tab_leaves_the_terminal(browser, site_url, program, keys, kind):
    page = ProgramPage(browser, site_url + f"{program}.html")
    page.keys(keys)
    assert page.wait_for_read(len(keys)) == kind
    before = (page.screen(), page.console())
    assert page.evaluate(IN_TERMINAL)
    press(page, ESCAPE)
    press(page, TAB)
    assert not page.evaluate(IN_TERMINAL)
    assert (page.screen(), page.console()) == before  # neither Escape nor Tab reached the program
    page.evaluate("maaConsole.terminal.focus()")
    press(page, ESCAPE)
    press(page, TAB, modifiers=8)  # Shift-Tab: the control before the terminal
    assert page.evaluate(ACTIVE) == "text-larger"
    assert (page.screen(), page.console()) == before


def test_an_escape_before_another_key_is_given_to_the_program(browser, site_url):
    page = ProgramPage(browser, site_url + "quorrel.html")
    before = page.screen()
    press(page, ESCAPE)
    page.key("x")
    wait_until(lambda: page.screen() == before + "^[x", 5, "the Escape and x echoed")


def test_a_control_used_from_the_keyboard_keeps_the_focus(browser, site_url):
    page = ProgramPage(browser, site_url + "quorrel.html")
    page.evaluate("document.getElementById('text-smaller').focus()")
    press(page, {"key": "Enter", "code": "Enter", "windowsVirtualKeyCode": 13, "text": "\r"})
    assert page.evaluate(ACTIVE) == "text-smaller"
    assert page.evaluate("maaConsole.terminal.options.fontSize") == 13


def test_ctrl_c_with_a_selection_copies_and_the_program_runs_on(browser, site_url):
    page = ProgramPage(browser, site_url + "quorrel.html")
    origin = site_url.rstrip("/")
    browser.call("Browser.grantPermissions", {"origin": origin,
                                              "permissions": ["clipboardReadWrite", "clipboardSanitizedWrite"]})
    page.call("Emulation.setFocusEmulationEnabled", {"enabled": True})
    page.evaluate("maaConsole.terminal.select(0, 0, 12)")
    selected = page.evaluate("maaConsole.terminal.getSelection()")
    assert len(selected) == 12
    page.key("\x03")
    copied = wait_until(lambda: page.evaluate("await navigator.clipboard.readText()"), 5, "the clipboard")
    assert copied == selected
    assert page.console() == {"waiting": "line", "reads": 0, "status": None}
    page.evaluate("maaConsole.terminal.clearSelection()")
    page.key("\x03")
    assert page.wait_for_end() == 130


def accessible_names(page):
    nodes = page.call("Accessibility.getFullAXTree")["nodes"]
    return {node.get("name", {}).get("value", "").strip() for node in nodes}


def test_the_screen_reader_mode_puts_the_lines_in_the_tree_and_is_remembered(browser, site_url):
    page = ProgramPage(browser, site_url + "vantrel.html")
    page.evaluate("document.getElementById('screen-reader').click()")
    assert page.evaluate("document.getElementById('screen-reader').getAttribute('aria-pressed')") == "true"
    replay_example(page, 4)
    names = wait_until(lambda: (n := accessible_names(page)) >= {"V= 6", "Z= 6"} and n, 10, "the lines read out")
    assert "V= 6" in names and "Z= 6" in names
    again = ProgramPage(browser, site_url + "vantrel.html")
    assert again.evaluate("maaConsole.terminal.options.screenReaderMode") is True
    page = again
    page.evaluate("document.getElementById('screen-reader').click()")  # off again for the tests after
    assert page.evaluate("localStorage.getItem('maa-console.screen-reader')") == "off"


def spoken(text):
    return " ".join(text.split())


def session_log(page):
    """The page's log region in the accessibility tree: whether it speaks
    (its live setting) and the lines it holds, in order."""
    nodes = page.call("Accessibility.getFullAXTree")["nodes"]
    by_id = {node["nodeId"]: node for node in nodes}
    logs = [node for node in nodes if node.get("role", {}).get("value") == "log" and not node.get("ignored")]
    if len(logs) != 1:
        return None, []
    live = next((p["value"]["value"] for p in logs[0].get("properties", []) if p["name"] == "live"), "off")
    lines = []

    def walk(node):
        if node.get("role", {}).get("value") == "StaticText":
            lines.append(spoken(node.get("name", {}).get("value", "")))
        for child in node.get("childIds", []):
            if child in by_id:
                walk(by_id[child])
    walk(logs[0])
    return live, [line for line in lines if line]


def test_the_screen_reader_mode_keeps_every_line_of_the_session_in_the_tree(browser, site_url):
    page = ProgramPage(browser, site_url + "vantrel.html")
    page.evaluate("document.getElementById('screen-reader').click()")
    try:
        replay_example(page, 1)
        assert page.evaluate("maaConsole.terminal.buffer.active.viewportY") > 0, "the session scrolled"
        session = [spoken(line) for line in page.screen().splitlines() if line.strip()]
        live, lines = wait_until(lambda: (log := session_log(page))[1] == session and log, 10,
                                 "the session's lines in the log")
        assert lines[0] == "Press a key for menu"  # long scrolled off the screen
        assert live == "off"  # the terminal's own live region says each line as it comes
        page.restart()
        assert session_log(page)[1] == [spoken(page.screen())]  # the old run's lines are gone
    finally:
        page.evaluate("document.getElementById('screen-reader').click()")  # off again for the tests after
    assert session_log(page) == (None, [])  # with the mode off, the page has no log to read twice


def test_restart_after_typing_asks_first(browser, site_url):
    page = ProgramPage(browser, site_url + "quorrel.html")
    first = page.screen()
    page.keys([*"1", ENTER])
    page.wait_for_read(1)
    typed = page.screen()
    page.evaluate("document.getElementById('restart').click()")
    dialog = "document.querySelector('[role=alertdialog]')"
    wait_until(lambda: page.evaluate(f"!!{dialog}"), 5, "the question")
    assert page.evaluate("document.activeElement.textContent") == "Cancel"
    press(page, ESCAPE)
    assert page.evaluate(f"!{dialog}")
    assert page.screen() == typed and page.console()["reads"] == 1
    page.restart()  # asked again, answered yes
    assert page.screen() == first


@pytest.mark.parametrize("program, table, step, op", [
    ("vantrel", 4, 1, 7),
    ("vantrel", 4, 2, 11),
    ("quorrel", 4, 1, 3),
])
def test_the_address_opens_the_example_step_and_operation(browser, site, site_url, program, table, step, op):
    page = opened_at(browser, site_url, program, f"#example=table{table}&step={step}&op={op}")
    shown = wait_until(lambda: (p := page.evaluate("window.maaConsole && maaConsole.picture"
                                                   " && maaConsole.picture.operation !== null"
                                                   " && [maaConsole.picture.index, maaConsole.picture.operation]"))
                       and p, 30, "the step and operation")
    assert [shown[0], str(shown[1])] == [step - 1, str(op)]
    assert page.screen() == example_screen(site, program, table).replace("\r", "") or program == "quorrel"
    page.evaluate("document.getElementById('picture-next').click()")
    wait_until(lambda: f"op={op + 1}" in page.evaluate("location.hash"), 5, "the address following")
    assert f"example=table{table}" in page.evaluate("location.hash")
    assert f"step={step}" in page.evaluate("location.hash")


PICTURE_STATE = ("window.maaConsole && maaConsole.picture && maaConsole.picture.count > 0"
                 " && {index: maaConsole.picture.index, kind: maaConsole.picture.kind,"
                 " operation: maaConsole.picture.operation, bits: maaConsole.picture.bits,"
                 " predict: maaConsole.picture.predict, edits: maaConsole.picture.edits,"
                 " flipped: maaConsole.picture.flipped, svg: maaConsole.picture.svg}")


@pytest.mark.parametrize("program, address, expected", [
    ("vantrel", "#example=table5&step=1&op=J1_4", {"kind": "prelude", "operation": "J1_4"}),
    ("quorrel", "#example=table5&step=1&op=byt&bits=1", {"kind": "prelude", "operation": "byt", "bits": True}),
    ("vantrel", "#example=table4&step=1&op=7&predict=1&edit=M:80000000&flip=X:3",
     {"kind": "step", "operation": "7", "predict": True, "edits": {"M": "80000000"},
      "flipped": {"name": "X", "bit": 3}}),
])
def test_the_address_carries_the_operation_the_modes_and_the_students_work(browser, site_url, program, address,
                                                                           expected):
    page = opened_at(browser, site_url, program, address)
    wanted = {"index": 0, "bits": False, "predict": False, "edits": {}, "flipped": None, **expected}
    state = wait_until(lambda: (s := page.evaluate(PICTURE_STATE)) and str(s["operation"]) == wanted["operation"]
                       and s["flipped"] == wanted["flipped"] and s, 30, "the picture as the address asks")
    assert {k: (str(v) if k == "operation" else v) for k, v in state.items() if k != "svg"} == wanted
    # The address it writes back opens the same again.
    wait_until(lambda: page.evaluate("location.hash") == address.replace(":", "%3A").replace(",", "%2C"), 5,
               "the address following: " + page.evaluate("location.hash"))


def test_a_typed_session_link_reopens_the_run_the_step_and_the_operation(browser, site_url):
    page = ProgramPage(browser, site_url + "vantrel.html")
    page.call("Page.bringToFront")  # a page behind others is drawn slowly
    for reads, typed in enumerate(["\\r", "3\\r", "\\r"]):  # the menu, test 3, the standard constants
        page.wait_for_read(reads)
        page.evaluate(f"maaConsole.program.type('{typed}')")  # as the terminal hands on what is typed
    # Typed at once, the first step may come before the picture's module has loaded: it waits for it.
    wait_until(lambda: page.evaluate("maaConsole.picture && maaConsole.picture.index") == 0, 30, "the step drawn")
    for _ in range(5):
        page.evaluate("document.getElementById('picture-next').click()")
    hash_ = wait_until(lambda: (h := page.evaluate("location.hash")) and "op=5" in h and h, 10, "the address")
    assert hash_.startswith("#session=%0A3%0A%0A") and "step=1" in hash_
    typed = page.evaluate(PICTURE_STATE)
    screen = page.screen()
    again = opened_at(browser, site_url, "vantrel", hash_)
    again.call("Page.bringToFront")
    state = wait_until(lambda: (s := again.evaluate(PICTURE_STATE)) and str(s["operation"]) == "5" and s, 30,
                       "the step reopened")
    assert state == typed  # the same values drawn, the same operation lit
    # The same screen, the replay's input ending where the typing stopped.
    assert again.screen() == screen + "vantrel: end of input\n"


def opened_at(browser, site_url, program, address):
    """A program's page loaded afresh at an address that replays an example."""
    other = "quorrel" if program == "vantrel" else "vantrel"
    page = ProgramPage(browser, site_url + f"{other}.html")
    page.call("Page.navigate", {"url": site_url + f"{program}.html{address}"})
    wait_until(lambda: page.evaluate("document.body && document.body.dataset.program") == program, 10, "the page")
    return page


def downloaded(folder, pattern, timeout=10):
    return wait_until(lambda: [p for p in pathlib.Path(folder).iterdir()
                               if re.fullmatch(pattern, p.name)], timeout, pattern)[0]


def test_the_picture_and_the_screen_download(browser, site_url):
    page = opened_at(browser, site_url, "vantrel", "#example=table4&step=1&op=5")
    wait_until(lambda: page.evaluate("window.maaConsole && maaConsole.picture"
                                     " && String(maaConsole.picture.operation) === '5'"), 30, "the picture")
    values = page.evaluate("[...document.querySelectorAll('#picture svg .value')].map((t) => t.textContent)")
    assert len(values) > 10
    with tempfile.TemporaryDirectory() as folder:
        browser.call("Browser.setDownloadBehavior", {"behavior": "allow", "downloadPath": folder})
        for control in ("download-svg", "download-png", "save"):
            page.evaluate(f"document.querySelector('#{control}').click()")
        svg = downloaded(folder, r"vantrel-picture-1-op-5\.svg")
        png = downloaded(folder, r"vantrel-picture-1-op-5\.png")
        screen = downloaded(folder, r"vantrel-screen-\d{4}-\d\d-\d\d-\d{6}\.txt")
        root = ElementTree.parse(svg).getroot()
        texts = [t.text for t in root.iter("{http://www.w3.org/2000/svg}text")]
        assert all(v in texts for v in values)
        width, height = (float(x) for x in root.get("viewBox").split()[2:])
        image = Image.open(png)
        assert image.size == (round(width * 2), round(height * 2))
        assert len(set(image.convert("L").getdata())) > 10  # drawn, not blank
        assert screen.read_text() == page.screen()


def test_the_print_style_shows_the_whole_session(browser, site_url):
    page = ProgramPage(browser, site_url + "vantrel.html")
    replay_example(page, 4)
    page.call("Emulation.setEmulatedMedia", {"media": "print"})
    printed = wait_until(lambda: page.evaluate("document.getElementById('print-session').innerText"), 5, "the print")
    looks = page.evaluate("(() => { const s = getComputedStyle(document.getElementById('print-session'));"
                          " return [s.color, s.display,"
                          " getComputedStyle(document.getElementById('terminal')).display,"
                          " getComputedStyle(document.getElementById('picture')).breakBefore]; })()")
    page.call("Emulation.setEmulatedMedia", {"media": ""})
    assert printed.rstrip("\n").split("\n") == page.screen().rstrip("\n").split("\n")
    assert looks == ["rgb(0, 0, 0)", "block", "none", "page"]


def test_reduced_motion_stops_the_cursor_blinking(browser, site_url):
    page = ProgramPage(browser, site_url + "quorrel.html")
    assert page.evaluate("maaConsole.terminal.options.cursorBlink") is True
    page.call("Emulation.setEmulatedMedia", {"features": [{"name": "prefers-reduced-motion", "value": "reduce"}]})
    wait_until(lambda: page.evaluate("maaConsole.terminal.options.cursorBlink") is False, 5, "a still cursor")
    page.call("Emulation.setEmulatedMedia", {"features": []})


SIZES = """(() => {
  const svg = document.querySelector('#picture svg');
  const box = svg.getBoundingClientRect();
  const heights = (selector) => [...svg.querySelectorAll(selector)].map((e) => e.getBoundingClientRect().height);
  return { svgHeight: box.height, svgTop: box.top, svgBottom: box.bottom, viewport: innerHeight,
           pageWidth: document.scrollingElement.scrollWidth, width: innerWidth,
           valueBoxes: Math.min(...heights('.part.result rect, .part.input rect')),
           names: Math.min(...heights('.op-name, .caption, .op-number')) };
})()"""


def at_size(browser, site_url, width, height, address):
    page = ProgramPage(browser, site_url + "quorrel.html")
    page.call("Emulation.setDeviceMetricsOverride", {"width": width, "height": height, "deviceScaleFactor": 1,
                                                     "mobile": width < 500})
    page.call("Page.navigate", {"url": site_url + "vantrel.html" + address})
    wait_until(lambda: page.evaluate("!!(window.maaConsole && maaConsole.picture && maaConsole.picture.operation)"),
               30, "the lit operation")
    return page


def test_a_projector_shows_a_whole_step_in_large_values(browser, site_url):
    page = at_size(browser, site_url, 1920, 1080, "#example=table4&step=1&op=1")
    page.evaluate("document.getElementById('picture').scrollIntoView()")
    sizes = page.evaluate(SIZES)
    assert sizes["svgHeight"] <= sizes["viewport"]
    # The picture's controls and explanation above it included: the whole step is on the screen.
    assert sizes["svgTop"] >= 0 and sizes["svgBottom"] <= sizes["viewport"], sizes
    assert sizes["svgHeight"] >= sizes["viewport"] / 2, sizes
    assert sizes["valueBoxes"] >= 24
    assert sizes["pageWidth"] <= sizes["width"]


def test_a_phone_never_scrolls_sideways_and_names_stay_legible(browser, site_url):
    page = at_size(browser, site_url, 390, 844, "#example=table4&step=1&op=1")
    sizes = page.evaluate(SIZES)
    assert sizes["pageWidth"] <= sizes["width"]
    assert sizes["names"] >= 11


def test_on_a_short_screen_the_lit_result_is_in_view_for_every_operation(browser, site_url):
    page = at_size(browser, site_url, 1280, 720, "#example=table4&step=1&op=1")
    for op in STEP_NUMBERS:
        if op > 1:
            page.evaluate("document.getElementById('picture-next').click()")
        wait_until(lambda: page.evaluate("String(maaConsole.picture.operation)") == str(op), 5, f"operation {op}")
        in_view = page.evaluate(f"(() => {{ const r = document.querySelector('#picture svg [data-step=\"{op}\"]')"
                                ".getBoundingClientRect(); return r.top >= 0 && r.bottom <= innerHeight; })()")
        assert in_view, f"operation {op}'s result is out of view"


@pytest.mark.parametrize("op, said", [
    (5, "Operation 5 of 13: F = E + Y = 0000000B"),
    (1, "Operation 1 of 13: V = cyc(V) = 00000006"),
    ("Z", None),
])
def test_the_operation_line_says_the_value(browser, site_url, op, said):
    page = opened_at(browser, site_url, "vantrel", f"#example=table4&step=1&op={op}")
    wait_until(lambda: page.evaluate("window.maaConsole && maaConsole.picture"
                                     " && String(maaConsole.picture.operation)") == str(op),
               30, "the lit operation")
    line = "document.getElementById('picture-operation')"
    if said is None:  # Z: the value of its box
        z = page.evaluate("document.querySelector('#picture svg [data-output=Z]').closest('g')"
                          ".querySelector('.value').textContent")
        said = f"Operation 13 of 13: Z = X xor Y = {z}"
    wait_until(lambda: page.evaluate(f"{line}.textContent") == said, 5, said)
    assert page.evaluate(f"{line}.getAttribute('aria-live')") == "polite"


def picture_at(browser, site_url, op, address="#example=table4&step=1"):
    page = opened_at(browser, site_url, "vantrel", f"{address}&op={op}")
    wait_until(lambda: page.evaluate("window.maaConsole && maaConsole.picture"
                                     " && String(maaConsole.picture.operation)") == str(op), 30, "the lit operation")
    return page


def test_bits_on_and_off_say_the_value_once(browser, site_url):
    page = picture_at(browser, site_url, 7)
    line = "document.getElementById('picture-operation').textContent"
    said = "Operation 7 of 13: F = F or A = 0000000F"
    wait_until(lambda: page.evaluate(line) == said, 5, said)
    for _ in range(3):
        for on in (True, False):
            page.evaluate("document.querySelector('[data-control=bits]').click()")
            assert page.evaluate("maaConsole.picture.bits") is on
            assert page.evaluate(line) == said  # in the bit view too: the word, once
    names = accessible_names(page)
    assert said in names and not any(name.count(" = 0000000F") > 1 for name in names)


def tab_through(page, count):
    keys = []
    for _ in range(count):
        press(page, TAB)
        keys.append(page.evaluate("document.activeElement.dataset && document.activeElement.dataset.op"))
    return keys


def test_the_operations_are_named_buttons_reached_in_their_order(browser, site_url):
    page = picture_at(browser, site_url, 1)
    nodes = page.evaluate("[...document.querySelectorAll('#picture svg .op[data-op]')].map((n) => ["
                          "n.dataset.op, n.getAttribute('role'), n.getAttribute('aria-label')])")
    assert [n[0] for n in nodes] == [str(n) for n in STEP_NUMBERS] + ["Z"]
    assert all(role == "button" for _, role, _ in nodes)
    assert nodes[6][2] == "Operation 7: F = F or A, 0000000F"
    assert nodes[12][2] == "Operation Z: Z = X xor Y, 00000007"
    tree = page.call("Accessibility.getFullAXTree")["nodes"]
    buttons = [n["name"]["value"] for n in tree if n.get("role", {}).get("value") == "button"
               and n.get("name", {}).get("value", "").startswith("Operation ")]
    assert buttons == [n[2] for n in nodes]
    page.evaluate("document.querySelector('#picture svg .op[data-op=\"1\"]').focus()")
    assert tab_through(page, 12) == [str(n) for n in STEP_NUMBERS[1:]] + ["Z"]
    # Predict mode names a hidden result's node with "?" only.
    page.evaluate("document.querySelector('[data-control=predict]').click()")
    try:
        hidden = page.evaluate("document.querySelector('#picture svg .op[data-op=\"7\"]').getAttribute('aria-label')")
        assert hidden == "Operation 7: F = F or A, ?"
    finally:
        page.evaluate("document.querySelector('[data-control=predict]').click()")


def test_the_step_slider_names_the_step_it_shows(browser, site_url):
    page = picture_at(browser, site_url, 1, "#example=table5&step=3")
    count = page.evaluate("maaConsole.picture.count")
    slider = "document.getElementById('picture-slider')"
    assert page.evaluate(f"{slider}.getAttribute('aria-valuetext')") == f"step 3 of {count}: block 2"
    page.evaluate(f"(() => {{ const s = {slider}; s.value = 0; s.dispatchEvent(new Event('input')); }})()")
    assert page.evaluate(f"{slider}.getAttribute('aria-valuetext')") == f"step 1 of {count}: the prelude"
    # (Chromium's DevTools tree gives no aria-valuetext, even on a plain
    # role=slider; the attribute is what a screen reader is given.)


# Notes each change of the picture's announcement and of its live operation
# line, with whether the terminal was quiet then: the program waiting or
# ended, all its output drawn.
WATCH_ANNOUNCEMENTS = """
window.announced = [];
const quiet = () => (maaConsole.program.status !== null || Boolean(maaConsole.program.waiting))
  && maaConsole.program.output.idle();
new MutationObserver(() => {
  const a = document.getElementById('picture-announce');
  const line = document.getElementById('picture-operation');
  if (a && a.textContent && a.textContent !== window.lastAnnounced) {
    window.lastAnnounced = a.textContent;
    window.announced.push({ kind: 'step', text: a.textContent, quiet: quiet() });
  }
  if (line && line.getAttribute('aria-live') === 'polite' && line.textContent
      && line.textContent !== window.lastLine) {
    window.lastLine = line.textContent;
    window.announced.push({ kind: 'line', text: line.textContent, quiet: quiet() });
  }
}).observe(document.body, { subtree: true, childList: true, characterData: true, attributes: true });
0"""


def test_a_new_step_is_announced_by_its_name_politely_once_the_terminal_is_quiet(browser, site_url):
    page = ProgramPage(browser, site_url + "vantrel.html")
    page.evaluate("document.getElementById('screen-reader').click()")
    try:
        page.evaluate(WATCH_ANNOUNCEMENTS)
        replay_example(page, 5)
        # The picture's modules load at the first step: the replay may end first.
        count = wait_until(lambda: page.evaluate("maaConsole.picture && maaConsole.picture.count"), 10, "the picture")
        last = f"New in the picture: {count} of {count}: Test prelude + main + coda (Table 5): coda, the step on T"
        wait_until(lambda: page.evaluate("document.getElementById('picture-announce').textContent") == last, 10, last)
        announced = page.evaluate("window.announced")
        assert [a for a in announced if not a["quiet"]] == []
        assert any(a["kind"] == "step" for a in announced)
        region = page.evaluate("(() => { const a = document.getElementById('picture-announce');"
                               " return [a.getAttribute('role'), a.getAttribute('aria-live')]; })()")
        assert region == ["status", "polite"]
        assert page.evaluate("document.querySelector('.xterm [aria-live=assertive]') !== null")
    finally:
        page.evaluate("document.getElementById('screen-reader').click()")


ARROW_DOWN = {"key": "ArrowDown", "code": "ArrowDown", "windowsVirtualKeyCode": 40}
ENTER_KEY = {"key": "Enter", "code": "Enter", "windowsVirtualKeyCode": 13, "text": "\r"}


def test_the_replay_list_does_nothing_until_chosen(browser, site, site_url):
    page = ProgramPage(browser, site_url + "vantrel.html")
    first = page.screen()
    page.evaluate("document.getElementById('example').focus()")
    press(page, ARROW_DOWN)
    press(page, ARROW_DOWN)
    time.sleep(0.5)
    assert page.evaluate("document.getElementById('example').value") == "examples/vantrel/table2.txt"
    assert page.evaluate("maaConsole.program.replaying") is False
    assert page.screen() == first and page.console()["reads"] == 0
    press(page, ENTER_KEY)
    assert page.wait_for_end(timeout=30) == 0
    assert page.screen() == example_screen(site, "vantrel", 2).replace("\r", "")
    page.evaluate("(() => { const list = document.getElementById('example'); list.focus(); list.value ="
                  " list.options[3].value; document.getElementById('example-replay').click(); })()")
    wait_until(lambda: page.screen() == example_screen(site, "vantrel", 3).replace("\r", ""), 30, "Table 3")


@pytest.mark.parametrize("form, opener, field", [
    ("picture-edit-form", "picture-edit", "#picture-edit-X"),
    ("picture-flip-form", "picture-flip", "#picture-flip-bit"),
])
def test_escape_closes_the_edit_and_flip_forms(browser, site_url, form, opener, field):
    page = picture_at(browser, site_url, 1)
    page.evaluate(f"document.getElementById('{opener}').click()")
    assert page.evaluate(f"document.getElementById('{form}').hidden") is False
    page.evaluate(f"document.querySelector('{field}').focus()")
    press(page, ESCAPE)
    assert page.evaluate(f"document.getElementById('{form}').hidden") is True
    assert page.evaluate(ACTIVE) == opener
    assert page.console()["status"] == 0  # the replay's program, untouched


def test_the_speed_has_a_visible_label_and_value_and_right_is_faster(browser, site_url):
    page = picture_at(browser, site_url, 1)
    label = page.evaluate("(() => { const l = document.querySelector('label[for=picture-speed]');"
                          " const r = l.getBoundingClientRect();"
                          " return [l.textContent, r.width > 0 && r.height > 0]; })()")
    assert label[0].startswith("Speed") and label[1]
    said = "document.getElementById('picture-speed-value').textContent"
    value_text = "document.getElementById('picture-speed').getAttribute('aria-valuetext')"
    before = page.evaluate(said)
    assert before == "1.5 s an operation" == page.evaluate(value_text)
    page.evaluate("document.getElementById('picture-speed').focus()")
    press(page, {"key": "ArrowRight", "code": "ArrowRight", "windowsVirtualKeyCode": 39})
    after = page.evaluate(said)
    assert float(after.split()[0]) < 1.5 and page.evaluate(value_text) == after
    assert page.evaluate("document.getElementById('picture-speed-value').getBoundingClientRect().width") > 0


FOLDS = """(() => {
  const svg = document.querySelector('#picture svg');
  const shown = (f) => getComputedStyle(f).visibility === 'visible';
  const folds = [...svg.querySelectorAll('.fold')];
  const boxes = [...svg.querySelectorAll('.part:not(.fold):not(.flow)')].map((p) => p.getBoundingClientRect());
  const meets = (a, b) => a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
  return folds.map((f) => ({ ops: f.dataset.ops, shown: shown(f),
    text: [...f.querySelectorAll('text')].map((t) => t.textContent),
    clear: boxes.every((b) => !meets(f.getBoundingClientRect(), b)) }));
})()"""


@pytest.mark.parametrize("op, shown", [(11, ["11"]), (12, ["12"]), (5, [])])
def test_the_fold_of_a_product_is_drawn_beside_it_while_it_is_lit(browser, site_url, op, shown):
    page = picture_at(browser, site_url, op)
    folds = page.evaluate(FOLDS)
    assert [f["ops"] for f in folds] == ["11", "12"]
    assert [f["ops"] for f in folds if f["shown"]] == shown
    assert all(f["clear"] for f in folds), folds  # over no box, node or caption
    assert folds[0]["text"] == ["u   00000000", "l   00000031", "s   00000031", "car 0"]
