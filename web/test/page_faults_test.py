"""The page's faults that a fault hunt found, each shown mended in headless
Chromium: pastes of any size, controls in a paste, rub-out across the wrap,
a long session drawn in slices, a worker that ends by itself, Ctrl-C during
a replay, and the status while the program loads."""
import pathlib
import tempfile
import time

import pytest

from chromium import Browser, wait_until
from program_page import BACKSPACE, CTRL, ENTER, ProgramPage, choose_file, long_session, replay

CTRL_U = "\x15"
CTRL["\x15"] = "u"

# Where each program waits for a typed line: vantrel after the key that
# shows its menu, quorrel at once.
LINE_PROMPT = {"vantrel": [ENTER], "quorrel": []}


def at_line_prompt(browser, site_url, program):
    page = ProgramPage(browser, site_url + f"{program}.html")
    page.keys(LINE_PROMPT[program])
    assert page.wait_for_read(len(LINE_PROMPT[program])) == "line"
    return page, len(LINE_PROMPT[program])


def notice(page):
    return page.evaluate("document.getElementById('notice')?.textContent || ''")


def test_a_long_paste_is_taken_whole(browser, site_url):
    page, reads = at_line_prompt(browser, site_url, "vantrel")
    line = "7" * 150000
    page.paste(line + "\r")
    page.wait_for_read(reads + 1, timeout=30)
    wait_until(lambda: line in page.screen().replace("\n", ""), 10, "the whole line echoed")
    assert notice(page) == ""


@pytest.mark.parametrize("program", ["vantrel", "quorrel"])
def test_a_paste_past_the_limit_is_refused_with_a_word(browser, site_url, program):
    page, reads = at_line_prompt(browser, site_url, program)
    before = page.screen()
    page.paste("0000000A\n" * 116509)  # a little over a megabyte of lines
    said = wait_until(lambda: notice(page), 5, "the refusal")
    assert "not taken" in said and "200,000" in said
    limit = page.evaluate("document.getElementById('paste-limit').textContent")
    assert limit == "200,000"
    assert page.console() == {"waiting": "line", "reads": reads, "status": None}
    assert page.screen() == before


@pytest.mark.parametrize("pasted, shown", [
    ("\x9b2J", "M-^[2J"),             # CSI: would clear the screen
    ("\x9d0;title\x9c", "M-^]0;titleM-^\\"),
    ("\x1b[2J", "^[[2J"),
    ("a\u202eb", "a<U+202E>b"),       # reverses what follows on the line
    ("\x85x", "M-^Ex"),               # next line
])
def test_controls_in_a_paste_are_shown_not_obeyed(browser, site_url, pasted, shown):
    page, reads = at_line_prompt(browser, site_url, "quorrel")
    before = page.screen()
    page.paste(pasted)
    wait_until(lambda: page.screen() != before, 5, "the echo")
    assert page.screen() == before + shown
    page.key(ENTER)
    page.wait_for_read(reads + 1)


# Every row of the terminal, the wrapped ones joined, blank rows at the end left out.
WHOLE_BUFFER = """(() => {
  const b = maaConsole.terminal.buffer.active;
  let text = '';
  for (let r = 0; r < b.length; r += 1) {
    const line = b.getLine(r);
    if (r > 0 && !line.isWrapped) text += '\\n';
    text += line.translateToString(true);
  }
  return text.replace(/\\n+$/, '');
})()"""


@pytest.mark.parametrize("typed, erase, left", [
    (70, [BACKSPACE] * 15, 55),   # back over the wrap into the first row (after the prompt's 17)
    (68, [BACKSPACE] * 5, 63),    # back to the end of the first row
    (90, [BACKSPACE] * 10, 80),   # within the second row
    (170, [CTRL_U], 0),           # the whole line over three rows
    (95, [BACKSPACE] * 95, 0),
])
def test_rub_out_crosses_the_wrap(browser, site_url, typed, erase, left):
    page, reads = at_line_prompt(browser, site_url, "quorrel")
    before = page.screen()
    text = "".join("0123456789"[i % 10] for i in range(typed))
    page.paste(text)
    page.keys(erase)
    expected = before + text[:left]
    wait_until(lambda: page.screen() == expected, 5, f"the screen {expected[-20:]!r}")
    # Nothing is left on the rows below the cursor either.
    whole = page.evaluate(WHOLE_BUFFER)
    assert whole.rstrip("\n") == expected.rstrip("\n")


@pytest.fixture(scope="module")
def table4(site):
    """Table 4's example session of vantrel, as the site serves it."""
    return (site / "examples" / "vantrel" / "table4.txt").read_text()


WATCH_TASKS = """
window.longest = 0;
new PerformanceObserver((list) => {
  for (const e of list.getEntries()) window.longest = Math.max(window.longest, e.duration);
}).observe({ type: 'longtask' });
"""


@pytest.mark.parametrize("reader", [False, True], ids=["plain", "screen-reader"])
def test_a_long_session_never_holds_the_page(browser, site_url, table4, reader):
    page = ProgramPage(browser, site_url + "vantrel.html")
    if reader:
        page.evaluate("document.getElementById('screen-reader').click()")
    try:
        session = long_session(table4)
        page.evaluate(WATCH_TASKS)
        replay(page, session)
        status = page.wait_for_end(timeout=240)
        if reader:
            wait_until(lambda: page.evaluate("document.querySelectorAll('#session-log > div > div').length")
                       >= 100000, 60, "the log caught up")
        longest = page.evaluate("window.longest")
        assert status == 0
        assert page.screen().endswith("6\nNote all results (except time) are in hexadecimal \n")
        assert longest < 200
        heap = page.evaluate("performance.memory.usedJSHeapSize")
        assert heap < 400 * 1024 * 1024
        if reader:
            lines = page.evaluate("document.querySelectorAll('#session-log > div > div').length")
            assert lines <= 100030 + 256  # bounded like the scrollback, to a block
    finally:
        if reader:
            page.evaluate("document.getElementById('screen-reader').click()")


def test_the_end_shows_once_the_last_output_is_drawn(browser, site_url, table4):
    page = ProgramPage(browser, site_url + "vantrel.html")
    session = long_session(table4, 200_000)
    page.evaluate("window.screenAtEnd = null;"
                  "const s = await import('./screen_text.js');"
                  "const watch = setInterval(() => { if (maaConsole.status !== null) {"
                  " window.screenAtEnd = s.screenText(maaConsole.terminal); clearInterval(watch); } }, 0); 0")
    replay(page, session)
    page.wait_for_end(timeout=120)
    at_end = wait_until(lambda: page.evaluate("window.screenAtEnd"), 5, "the screen at the end")
    assert at_end.endswith("Note all results (except time) are in hexadecimal \n")


def test_ctrl_c_stops_a_replay(browser, site_url, table4):
    page = ProgramPage(browser, site_url + "vantrel.html")
    replay(page, long_session(table4))
    wait_until(lambda: page.evaluate("maaConsole.terminal.buffer.active.length") > 200, 30, "the replay under way")
    page.key("\x03")
    assert page.wait_for_end(timeout=5) == 130


# Counts the rows the terminal draws, and notes the count when Ctrl-C is
# pressed, before the page has seen the key.
COUNT_ROWS = """
window.rowsDrawn = 0;
window.rowsAtCtrlC = null;
maaConsole.terminal.onLineFeed(() => { window.rowsDrawn += 1; });
document.addEventListener('keydown', (e) => {
  if (e.ctrlKey && e.key === 'c') window.rowsAtCtrlC = window.rowsDrawn;
}, true);
0"""

# At most what one slice handed to the terminal holds (8192 characters of
# Table 4's output, whose shortest rows are a line break alone) and the ^C.
ROWS_IN_A_SLICE = 8192 // 2 + 1


def replay_under_way(browser, site_url, table4):
    page = ProgramPage(browser, site_url + "vantrel.html")
    page.evaluate(COUNT_ROWS)
    replay(page, long_session(table4))
    wait_until(lambda: page.evaluate("window.rowsDrawn") > 2000, 30, "the replay under way")
    return page


def test_ctrl_c_in_a_replay_drops_the_output_not_yet_drawn(browser, site_url, table4):
    page = replay_under_way(browser, site_url, table4)
    page.key("\x03")
    assert page.wait_for_end(timeout=5) == 130
    time.sleep(1)  # what was still queued would be drawn meanwhile
    at_ctrl_c, drawn = page.evaluate("[window.rowsAtCtrlC, window.rowsDrawn]")
    assert at_ctrl_c is not None
    assert drawn - at_ctrl_c <= ROWS_IN_A_SLICE
    assert page.evaluate(WHOLE_BUFFER).endswith("^C")  # nothing drawn after it


def test_restart_in_a_replay_shows_nothing_of_the_old_run(browser, site_url, table4):
    fresh = ProgramPage(browser, site_url + "vantrel.html")
    wait_until(lambda: fresh.evaluate("maaConsole.program.output.idle()"), 5, "the first screen drawn")
    first = fresh.evaluate(WHOLE_BUFFER)
    page = replay_under_way(browser, site_url, table4)
    page.restart()
    time.sleep(1)  # what was still queued from the old run would be drawn meanwhile
    assert page.evaluate(WHOLE_BUFFER) == first


def test_a_worker_that_ends_by_itself_is_shown(browser, site_url):
    page = ProgramPage(browser, site_url + "quorrel.html")
    page.evaluate("maaConsole.program.worker.terminate()")
    said = wait_until(lambda: "unexpectedly" in (text := page.evaluate(
        "document.getElementById('status').textContent")) and text, 5, "the word of the lost worker")
    assert "Restart" in said
    page.restart()
    assert page.console() == {"waiting": "line", "reads": 0, "status": None}


def test_the_status_says_loading_until_the_program_runs(site_url):
    with Browser() as fresh:  # a first visit: nothing kept from the tests before
        status_while_loading(fresh, site_url)


def status_while_loading(browser, site_url):
    page = ProgramPage(browser, site_url + "vantrel.html")
    page.call("Fetch.enable", {"patterns": [{"urlPattern": "*vantrel.wasm*"}]})
    page.browser.events.clear()
    page.call("Page.reload", {"ignoreCache": True})

    def paused():
        page.call("Runtime.evaluate", {"expression": "1"})
        return next((e for e in page.browser.events if e.get("method") == "Fetch.requestPaused"), None)
    held = wait_until(paused, 10, "the program's request")
    wait_until(lambda: page.evaluate("document.getElementById('status')?.textContent"), 5, "a status")
    import time
    time.sleep(0.6)  # past the quarter second after which a running program is said to be working
    said = page.evaluate("document.getElementById('status').textContent")
    page.call("Fetch.continueRequest", {"requestId": held["params"]["requestId"]})
    page.call("Fetch.disable")
    assert "loading" in said and "working" not in said and "timed run" not in said
    page.wait_for_read(0)


def test_a_timed_run_left_for_the_back_forward_cache_is_stopped_with_a_word(browser, site_url):
    page = ProgramPage(browser, site_url + "vantrel.html")
    page.key(ENTER)
    for reads, line in enumerate(["5", "80018001", "80018000", "0", "1000"], start=1):
        page.wait_for_read(reads)
        page.keys([*line, ENTER])
    assert page.wait_for_read(6) == "key"  # Enter here measures the time
    page.key(ENTER)
    wait_until(lambda: "working" in page.evaluate("document.getElementById('status').textContent"), 5,
               "the timed run under way")
    page.evaluate("window.dispatchEvent(new PageTransitionEvent('pagehide', {persisted: true}))")
    page.evaluate("window.dispatchEvent(new PageTransitionEvent('pageshow', {persisted: true}))")
    page.wait_for_end()
    said = page.evaluate("document.getElementById('status').textContent")
    assert "the page was left" in said and "Restart" in said
    screen = page.screen()
    assert "vantrel: stopped: the page was left while it ran" in screen
    assert "Seconds in mainloop" not in screen


def session_file(folder, name, session):
    path = pathlib.Path(folder) / name
    path.write_bytes(session.encode())
    return path


@pytest.mark.parametrize("size", [1024 * 1024 + 1, 5_000_000, 50_000_000])
def test_a_session_file_past_the_limit_is_refused_at_once_with_a_word(browser, site_url, table4, size):
    page = ProgramPage(browser, site_url + "vantrel.html")
    before = page.screen()
    page.evaluate(WATCH_TASKS)
    with tempfile.TemporaryDirectory() as folder:
        session = long_session(table4, size)
        path = session_file(folder, "big-session.txt", session[:size - 2] + "6\n")
        assert path.stat().st_size == size
        start = time.monotonic()
        choose_file(page, path)
        said = wait_until(lambda: notice(page), 5, "the refusal")
        took = time.monotonic() - start
    assert "was not replayed" in said and f"{size:,}" in said and "1,048,576" in said
    assert page.evaluate("document.getElementById('session-file-limit-bytes').textContent") == "1,048,576"
    assert took < 2 and page.evaluate("window.longest") < 200  # the page never stopped answering
    assert page.console() == {"waiting": "key", "reads": 0, "status": None}
    assert page.screen() == before


def test_a_session_file_at_the_limit_is_replayed(browser, site_url, table4):
    page = ProgramPage(browser, site_url + "vantrel.html")
    size = 1024 * 1024
    with tempfile.TemporaryDirectory() as folder:
        session = long_session(table4, size)
        path = session_file(folder, "session.txt", session[:size - 2] + "6\n")
        choose_file(page, path)
        wait_until(lambda: page.evaluate("maaConsole.program.replaying"), 10, "the replay")
    assert notice(page) == ""
    page.key("\x03")
    assert page.wait_for_end(timeout=10) == 130


def test_the_page_answers_at_once_all_through_a_replay_of_a_megabyte(browser, site_url, table4):
    page = ProgramPage(browser, site_url + "vantrel.html")
    session = long_session(table4)
    assert len(session) <= 1024 * 1024
    replay(page, session)
    slowest = 0
    start = time.monotonic()
    while True:
        asked = time.monotonic()
        status = page.console()["status"]
        slowest = max(slowest, time.monotonic() - asked)
        if status is not None:
            break
        assert time.monotonic() - start < 120, "the replay did not end"
        time.sleep(0.02)
    assert status == 0
    assert slowest < 1.0, f"the page took {slowest:.2f} s to answer"
