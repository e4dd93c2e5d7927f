"""A program's page in headless Chromium, typed at as an operator would: keys
as key events (Enter as the Enter key), a paste as one text input, and the
page's window.maaConsole read back."""
import base64
import json
import re

from chromium import wait_until

ENTER = "\r"
BACKSPACE = "\x7f"
ARROW_DOWN = "\x1b[B"
CTRL = {"\x04": "d", "\x15": "u", "\x03": "c"}

# The screen as the page's own reading of its terminal gives it (the text
# that "Save the screen" downloads).
SCREEN = "(await import('./screen_text.js')).screenText(maaConsole.terminal)"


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

    def key(self, key):
        """One key press as key events: Enter, Backspace, the down arrow,
        Ctrl-letter or a character."""
        if key == ENTER:
            event = {"key": "Enter", "code": "Enter", "windowsVirtualKeyCode": 13, "text": "\r"}
        elif key == BACKSPACE:
            event = {"key": "Backspace", "code": "Backspace", "windowsVirtualKeyCode": 8}
        elif key == ARROW_DOWN:
            event = {"key": "ArrowDown", "code": "ArrowDown", "windowsVirtualKeyCode": 40}
        elif key in CTRL:
            letter = CTRL[key]
            event = {"key": letter, "code": "Key" + letter.upper(), "modifiers": 2,
                     "windowsVirtualKeyCode": ord(letter.upper())}
        else:
            event = {"key": key, "text": key, "unmodifiedText": key}
        self.call("Input.dispatchKeyEvent", {"type": "keyDown", **event})
        self.call("Input.dispatchKeyEvent", {"type": "keyUp", **{k: v for k, v in event.items() if k != "text"}})

    def keys(self, keys):
        for key in keys:
            self.key(key)

    def paste(self, text):
        """All of `text` in one paste event on the terminal, as pasting
        from the clipboard delivers it."""
        self.evaluate("(() => { const data = new DataTransfer(); data.setData('text/plain', " + json.dumps(text) +
                      "); document.querySelector('.xterm-helper-textarea').dispatchEvent("
                      "new ClipboardEvent('paste', {clipboardData: data, bubbles: true, cancelable: true})); })()")

    def screen(self):
        return self.evaluate(SCREEN)

    def restart(self):
        """Restart, answering the page's question (asked when keys were
        typed since the start) with yes."""
        self.evaluate("document.getElementById('restart').click()")
        self.evaluate("new Promise((r) => setTimeout(r, 0))")
        self.evaluate("document.querySelector('[role=alertdialog] [data-answer=yes]')?.click()")
        self.wait_for_read(0)

    def screenshot(self):
        return base64.b64decode(self.call("Page.captureScreenshot", {"format": "png"})["data"])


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
