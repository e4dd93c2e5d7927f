#!/usr/bin/env python3
"""What the page does besides replaying sessions, in headless Chromium:
  - line editing: a transcript typed with mistakes taken back by Backspace
    and whole lines by Ctrl-U gives the transcript's screen;
  - a key that sends a sequence of codes is one key press;
  - the end of a program: its status is shown, keys typed after it change
    nothing, and Restart (also in the middle of a run) starts afresh; Ctrl-C
    ends a program as its signal does on a terminal;
  - the bridge's message channel: a program's page_send arrives as a
    "maa:KIND" event on the page's document, and the site's picture.js
    module is loaded and sees it.

usage: page_test.py SITE TEST_SITE VANTREL_TRANSCRIPTS QUORREL_TRANSCRIPTS"""
import json
import pathlib
import sys

from case_file import Transcript
from chromium import Browser, wait_until
from outcome import compare, report
from program_page import ARROW_DOWN, BACKSPACE, ENTER, ProgramPage, lines_of, without_clock_figures
from serve import serve

CTRL_U = "\x15"


def type_with_mistakes(page, transcript):
    """Types each line reply after a wrong character taken back by Backspace,
    and after a wrong start taken back by Ctrl-U."""
    for reads, line in enumerate(lines_of(transcript.input)):
        if page.wait_for_read(reads) == "key":
            page.key(line[0] if line else ENTER)
            continue
        page.keys(["Z", "9", BACKSPACE, BACKSPACE])
        page.keys([*"wrong start", CTRL_U])
        page.keys([*line[:-1], "#", BACKSPACE, *line[-1:], ENTER])


def check_line_editing(browser, url, folders, failures):
    for program, name in (("vantrel", "test1_one_line"), ("quorrel", "small_functions_then_main")):
        transcript = Transcript(folders[program], name)
        page = ProgramPage(browser, url + f"{program}.html")
        type_with_mistakes(page, transcript)
        status = page.wait_for_end()
        compare(failures, f"{program}/{name}", "typed with Backspace and Ctrl-U",
                without_clock_figures(transcript.screen), without_clock_figures(page.screen()))
        if status != transcript.status:
            failures.append(f"{program}/{name} with editing: status {status}")


def check_key_sequence(browser, url, failures):
    """A key that sends a sequence of codes answers one key read: the down
    arrow at vantrel's first key read shows the menu, and the menu's line
    read takes nothing of the sequence."""
    page = ProgramPage(browser, url + "vantrel.html")
    page.key(ARROW_DOWN)
    if page.wait_for_read(1) != "line":
        failures.append("the down arrow did not answer the key read as one key")
    page.keys([*"6", ENTER])
    if page.wait_for_end() != 0 or "[B" in page.screen() or "\n6\n" not in page.screen():
        failures.append(f"after the down arrow: {page.screen()!r}")


def check_end_and_restart(browser, url, failures):
    page = ProgramPage(browser, url + "quorrel.html")
    page.keys([*"6", ENTER])
    status = page.wait_for_end()
    ended = page.screen()
    shown = page.evaluate("document.getElementById('status').textContent")
    if status != 0 or "status 0" not in shown or "Restart" not in shown:
        failures.append(f"the end of quorrel: status {status}, the page says {shown!r}")
    page.keys([*"1", ENTER])
    if page.screen() != ended or page.console()["reads"] != 1:
        failures.append("keys typed after the end of the program changed the page")
    page.restart()
    first = page.screen()
    if not first.endswith("SELECT BY NUMBER ") or "PRESS RETURN" in first:
        failures.append(f"Restart after the end did not start afresh: {first!r}")
    page.keys([*"1", ENTER])
    page.wait_for_read(1)
    page.restart()  # in the middle of a run
    if page.screen() != first or page.console() != {"waiting": "line", "reads": 0, "status": None}:
        failures.append(f"Restart in the middle of a run: {page.screen()!r} {page.console()}")
    page.keys([*"12", "\x03"])  # Ctrl-C in the middle of a line
    if page.wait_for_end() != 130 or page.screen() != first + "12^C\n":
        failures.append(f"Ctrl-C: status {page.console()['status']}, screen {page.screen()!r}")


def check_message_channel(browser, url, failures):
    page = ProgramPage(browser, url + "bridge_probe.html")
    page.evaluate("document.addEventListener('maa:probe', (e) => { window.probe = e.detail; })")
    page.keys([*"abc", ENTER])
    page.wait_for_end()
    expected = {"typed": "abc", "text": "caf\u00e9 \"quoted\""}
    received = page.evaluate("window.probe")
    if received != expected:
        failures.append(f"the page received {received!r} for the message {expected!r}")
    try:
        shown = wait_until(lambda: page.evaluate("document.getElementById('picture').textContent"), 5, "the picture")
        if json.loads(shown) != expected:
            failures.append(f"picture.js showed {shown!r}")
    except TimeoutError:
        failures.append("picture.js did not show the message: not loaded, or the event did not reach it")
    if page.screen() != "Type a word: abc\nsent\n":
        failures.append(f"the probe's screen: {page.screen()!r}")


def main():
    site, test_site = pathlib.Path(sys.argv[1]), pathlib.Path(sys.argv[2])
    folders = {"vantrel": pathlib.Path(sys.argv[3]), "quorrel": pathlib.Path(sys.argv[4])}
    failures = []
    server, url = serve(site)
    test_server, test_url = serve(test_site)
    with Browser() as browser:
        for check in (lambda: check_line_editing(browser, url, folders, failures),
                      lambda: check_key_sequence(browser, url, failures),
                      lambda: check_end_and_restart(browser, url, failures),
                      lambda: check_message_channel(browser, test_url, failures)):
            check()
    server.shutdown()
    test_server.shutdown()
    return report(failures, "line editing, a key's sequence, the end and Restart, the message channel")


if __name__ == "__main__":
    sys.exit(main())
