"""Every transcript of a program typed into its page in headless Chromium:
each reply as key events once the program waits for it (a key read takes
the line's first character, Enter for an empty line; a line read the line
and Enter), and the screen read back through window.maaConsole.terminal
must be the transcript's screen, with its exit status. A session whose input
ends at a line read ends with Ctrl-D there, as on a terminal; one that ends
at a key read must leave the program waiting for that key. The same keys
pasted in one event must give the same screen. During a timed run the page
must stay responsive (no main-thread task of 200 ms or more) and say that
the program is working.

One test a transcript, named PROGRAM-NAME; --program picks the programs."""
import pytest

from program_page import ENTER, ProgramPage, differences, lines_of, without_clock_figures
from case_file import transcripts_of

LONG_TASK_MS = 200

# Keeps the main thread's long tasks, and whether the status line has said
# that the program is working.
WATCH_THE_RUN = """
window.longTasks = [];
new PerformanceObserver((list) => {
  for (const entry of list.getEntries()) longTasks.push(entry.duration);
}).observe({type: 'longtask'});
window.busyShown = false;
const statusLine = document.getElementById('status');
new MutationObserver(() => {
  if (statusLine.classList.contains('busy') && /working/.test(statusLine.textContent)) busyShown = true;
}).observe(statusLine, {attributes: true, childList: true, characterData: true, subtree: true});
"""


def pytest_generate_tests(metafunc):
    if "transcript" in metafunc.fixturenames:
        config = metafunc.config
        cases = [(program, t) for program in config.getoption("program") or ("vantrel", "quorrel")
                 for t in transcripts_of(config.getoption(f"{program}_transcripts"))]
        metafunc.parametrize("program, transcript", cases, ids=[f"{p}-{t.name}" for p, t in cases])


@pytest.fixture(scope="module")
def pages(browser, site_url):
    """One page a program, restarted for each transcript but the first."""
    opened = {}

    def page_for(program):
        if program in opened:
            opened[program].restart()
        else:
            opened[program] = ProgramPage(browser, site_url + f"{program}.html")
        return opened[program]
    return page_for


def type_replies(page, transcript):
    """Types each reply at its read; returns the keys typed."""
    typed = []
    for reads, line in enumerate(lines_of(transcript.input)):
        if page.wait_for_read(reads) == "key":
            keys = [line[0] if line else ENTER]
        else:
            keys = [*line, ENTER]
        page.keys(keys)
        typed += keys
    return typed


def finish(page, transcript, program, replies):
    """Ends the session as the transcript does; returns what the screen
    must then show and the exit status (None while the program waits)."""
    expected = transcript.screen
    if transcript.status != 1:
        return expected, transcript.status
    if page.wait_for_read(replies) == "key":
        return expected, None  # no key press is the end of the input
    page.key("\x04")  # Ctrl-D at the start of a line: the end of the input
    return expected + f"{program}: end of input\n", 1


def settled_screen(page, status, replies):
    if status is None:
        page.wait_for_read(replies)
    else:
        page.wait_for_end()
    return without_clock_figures(page.screen())


def test_transcript(pages, program, transcript):
    page = pages(program)
    replies = len(lines_of(transcript.input))
    if transcript.timed:
        page.evaluate(WATCH_THE_RUN)
    typed = type_replies(page, transcript)
    expected, status = finish(page, transcript, program, replies)
    expected = without_clock_figures(expected)
    screen = settled_screen(page, status, replies)
    assert screen == expected, "typed: " + differences(expected, screen)
    assert page.console()["status"] == status
    if transcript.timed:
        assert max(page.evaluate("longTasks") or [0]) < LONG_TASK_MS, "a main-thread task during the run"
        assert page.evaluate("busyShown"), "the page did not say the program was working"
        return  # the clock's figures differ from run to run: no paste to compare
    page.restart()
    page.paste("".join(typed) + ("\x04" if status == 1 else ""))
    pasted = settled_screen(page, status, replies)
    assert pasted == screen, "pasted: " + differences(screen, pasted)
