"""A program's page in headless Chromium, typed at as an operator would: keys
as key events (Enter as the Enter key), a paste as one text input, and the
page's window.maaConsole read back."""
import base64
import difflib
import json
import pathlib
import re
import tempfile

from chromium import wait_until

ENTER = "\r"
BACKSPACE = "\x7f"
ARROW_DOWN = "\x1b[B"
CTRL = {"\x04": "d", "\x15": "u", "\x03": "c"}

# The screen as the page's own reading of its terminal gives it (the text
# that "Save the screen" downloads).
SCREEN = "(await import('./screen_text.js')).screenText(maaConsole.terminal)"

# Picks a session from the page's list of examples, which replays it.
PICK_EXAMPLE = """
(() => {
  const list = document.getElementById('example');
  list.value = %s;
  list.dispatchEvent(new Event('change'));
})()
"""


class ProgramPage:
    def __init__(self, browser, url):
        self.browser = browser
        self.session = browser.new_page()
        self.call("Runtime.enable")
        self.call("Page.enable")
        self.call("Page.navigate", {"url": url})
        self.wait_for_read(0)

    def call(self, method, params=None):
        return self.browser.call(method, params, self.session)

    def evaluate(self, expression):
        result = self.call("Runtime.evaluate", {"expression": expression, "awaitPromise": True,
                                                "returnByValue": True, "replMode": True})
        if "exceptionDetails" in result:
            raise RuntimeError(f"{expression}: {result['exceptionDetails']}")
        return result["result"].get("value")

    def console(self):
        return self.evaluate("({waiting: maaConsole.waiting, reads: maaConsole.reads, status: maaConsole.status})")

    def wait_for_read(self, reads, timeout=20):
        """Waits until the program waits for its read after `reads` answers;
        returns "key" or "line"."""
        def waiting():
            c = self.evaluate("window.maaConsole && {waiting: maaConsole.waiting, reads: maaConsole.reads,"
                              " status: maaConsole.status}")
            if c and c["status"] is not None:
                raise AssertionError(f"the program ended (status {c['status']}) before read {reads + 1}")
            return c and c["reads"] == reads and c["waiting"]
        return wait_until(waiting, timeout, f"read {reads + 1}")

    def wait_for_end(self, timeout=20):
        return wait_until(lambda: self.console()["status"] is not None, timeout, "the end") and \
            self.console()["status"]

    def wait_for_newest_picture(self):
        """Waits until the picture shows its newest step; returns how many steps it holds."""
        return wait_until(lambda: self.evaluate(
            "maaConsole.picture && maaConsole.picture.count > 0"
            " && maaConsole.picture.index === maaConsole.picture.count - 1"
            " && maaConsole.picture.count"), 10, "the picture")

    def key(self, key):
        """One key press as key events: Enter, Backspace, the down arrow,
        Ctrl-letter or a character."""
        self.keys([key])

    def keys(self, keys):
        """Key presses in order, sent at once: Chromium takes them in order."""
        calls = []
        for key in keys:
            event = key_event(key)
            up = {name: value for name, value in event.items() if name != "text"}
            calls += [("Input.dispatchKeyEvent", {"type": "keyDown", **event}),
                      ("Input.dispatchKeyEvent", {"type": "keyUp", **up})]
        self.browser.call_all(calls, self.session)

    def paste(self, text):
        """All of `text` in one paste event on the terminal, as pasting
        from the clipboard delivers it."""
        self.evaluate("(() => { const data = new DataTransfer(); data.setData('text/plain', " + json.dumps(text) +
                      "); document.querySelector('.xterm-helper-textarea').dispatchEvent("
                      "new ClipboardEvent('paste', {clipboardData: data, bubbles: true, cancelable: true})); })()")

    def screen(self):
        return self.evaluate(SCREEN)

    def pick_example(self, path):
        """Replays examples/PROGRAM/NAME.txt, picked from the page's list."""
        self.evaluate(PICK_EXAMPLE % json.dumps(path))

    def restart(self):
        """Restart, answering the page's question (asked when keys were
        typed since the start) with yes."""
        self.evaluate("document.getElementById('restart').click()")
        self.evaluate("new Promise((r) => setTimeout(r, 0))")
        self.evaluate("document.querySelector('[role=alertdialog] [data-answer=yes]')?.click()")
        self.wait_for_read(0)

    def screenshot(self):
        return base64.b64decode(self.call("Page.captureScreenshot", {"format": "png"})["data"])


def key_event(key):
    """The key event of one key: Enter, Backspace, the down arrow,
    Ctrl-letter or a character."""
    if key == ENTER:
        return {"key": "Enter", "code": "Enter", "windowsVirtualKeyCode": 13, "text": "\r"}
    if key == BACKSPACE:
        return {"key": "Backspace", "code": "Backspace", "windowsVirtualKeyCode": 8}
    if key == ARROW_DOWN:
        return {"key": "ArrowDown", "code": "ArrowDown", "windowsVirtualKeyCode": 40}
    if key in CTRL:
        letter = CTRL[key]
        return {"key": letter, "code": "Key" + letter.upper(), "modifiers": 2,
                "windowsVirtualKeyCode": ord(letter.upper())}
    return {"key": key, "text": key, "unmodifiedText": key}


def lines_of(text):
    """The lines of a transcript's input, without their line ends."""
    lines = text.split("\n")
    return lines[:-1] if lines and lines[-1] == "" else lines


def without_clock_figures(screen):
    """The screen with the figures that come from the real clock left out:
    quorrel's step times, vantrel's timed-run seconds and milliseconds."""
    screen = re.sub(r"(Time inside main=|TIME OF MAIN=)[^\n]*", r"\1", screen)
    return re.sub(r"(Seconds in mainloop \(guesstime\)=|Millisecs per message block=) *-?[0-9]+\.[0-9]+",
                  r"\1", screen)


def differences(expected, got):
    """The lines in which a screen differs from the one expected, as a diff."""
    return "the screens differ:\n" + "".join(
        difflib.unified_diff(expected.splitlines(True), got.splitlines(True), "expected", "page"))


def long_session(examples_table4, size=1_000_000):
    """Table 4's session again and again until it is `size` bytes, then
    the menu's Quit."""
    body = examples_table4.rsplit("6\n", 1)[0]
    return body * (size // len(body) + 1) + "6\n"


def choose_file(page, path):
    """Chooses the file at `path` in the page's session-file chooser."""
    node = page.call("DOM.getDocument")["root"]["nodeId"]
    file_input = page.call("DOM.querySelector", {"nodeId": node, "selector": "#session-file"})["nodeId"]
    page.call("DOM.setFileInputFiles", {"nodeId": file_input, "files": [str(path.resolve())]})


def replay(page, session):
    """Replays a session as a student does: chosen as a file."""
    folder = tempfile.mkdtemp(prefix="maa-session-")
    path = pathlib.Path(folder) / "long-session.txt"
    path.write_text(session)
    choose_file(page, path)
