"""What the page does besides replaying sessions, in headless Chromium:
  - line editing: a transcript typed with mistakes taken back by Backspace
    and whole lines by Ctrl-U gives the transcript's screen;
  - a key that sends a sequence of codes is one key press;
  - the end of a program: its status is shown, keys typed after it change
    nothing, and Restart (also in the middle of a run) starts afresh; Ctrl-C
    ends a program as its signal does on a terminal;
  - the bridge's message channel: a program's page_send arrives as a
    "maa:KIND" event on the page's document, and the site's picture.js
    module is loaded and sees it."""
import json

import pytest

from chromium import wait_until
from program_page import ARROW_DOWN, BACKSPACE, ENTER, ProgramPage, differences, lines_of, without_clock_figures
from case_file import Transcript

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


@pytest.mark.parametrize("program, name", [("vantrel", "test1_one_line"), ("quorrel", "small_functions_then_main")])
def test_line_editing(browser, site_url, pytestconfig, program, name):
    transcript = Transcript(pytestconfig.getoption(f"{program}_transcripts"), name)
    page = ProgramPage(browser, site_url + f"{program}.html")
    type_with_mistakes(page, transcript)
    status = page.wait_for_end()
    expected, screen = without_clock_figures(transcript.screen), without_clock_figures(page.screen())
    assert screen == expected, "typed with Backspace and Ctrl-U: " + differences(expected, screen)
    assert status == transcript.status


def test_key_sequence_is_one_key(browser, site_url):
    """The down arrow at vantrel's first key read shows the menu, and the
    menu's line read takes nothing of the sequence."""
    page = ProgramPage(browser, site_url + "vantrel.html")
    page.key(ARROW_DOWN)
    assert page.wait_for_read(1) == "line", "the down arrow did not answer the key read as one key"
    page.keys([*"6", ENTER])
    assert page.wait_for_end() == 0
    screen = page.screen()
    assert "[B" not in screen
    assert "\n6\n" in screen


def test_end_and_restart(browser, site_url):
    page = ProgramPage(browser, site_url + "quorrel.html")
    page.keys([*"6", ENTER])
    assert page.wait_for_end() == 0
    ended = page.screen()
    shown = page.evaluate("document.getElementById('status').textContent")
    assert "status 0" in shown and "Restart" in shown, f"the page says {shown!r} at the end"

    page.keys([*"1", ENTER])
    assert page.screen() == ended, "keys typed after the end of the program changed the screen"
    assert page.console()["reads"] == 1, "keys typed after the end of the program were read"

    page.restart()
    first = page.screen()
    assert first.endswith("SELECT BY NUMBER "), "Restart after the end did not start afresh"
    assert "PRESS RETURN" not in first, "Restart after the end did not start afresh"

    page.keys([*"1", ENTER])
    page.wait_for_read(1)
    page.restart()  # in the middle of a run
    assert page.screen() == first, "Restart in the middle of a run"
    assert page.console() == {"waiting": "line", "reads": 0, "status": None}

    page.keys([*"12", "\x03"])  # Ctrl-C in the middle of a line
    assert page.wait_for_end() == 130
    assert page.screen() == first + "12^C\n"


def test_message_channel(browser, test_site_url):
    page = ProgramPage(browser, test_site_url + "bridge_probe.html")
    page.evaluate("document.addEventListener('maa:probe', (e) => { window.probe = e.detail; })")
    page.keys([*"abc", ENTER])
    page.wait_for_end()
    expected = {"typed": "abc", "text": "caf\u00e9 \"quoted\""}
    # The messages wait for the picture's module, which the first of them loads.
    assert wait_until(lambda: page.evaluate("window.probe"), 5, "the probe message") == expected
    try:
        shown = wait_until(lambda: page.evaluate("document.getElementById('picture').textContent"), 5, "the picture")
    except TimeoutError:
        pytest.fail("picture.js did not show the message: not loaded, or the event did not reach it")
    assert json.loads(shown) == expected, "what picture.js showed"
    assert page.screen() == "Type a word: abc\nsent\n"
