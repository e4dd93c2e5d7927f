#!/usr/bin/env python3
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

usage: transcripts_test.py SITE PROGRAM TRANSCRIPTS"""
import pathlib
import sys

from case_file import transcripts_of
from chromium import Browser
from outcome import compare, report
from program_page import ENTER, ProgramPage, lines_of, without_clock_figures
from serve import serve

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


def finish(page, transcript, program, replies, paste=None):
    """Ends the session as the transcript does; returns what the screen
    must then show and the exit status (None while the program waits)."""
    expected = transcript.screen
    if transcript.status != 1:
        return expected, transcript.status
    if page.wait_for_read(replies) == "key":
        return expected, None  # no key press is the end of the input
    if paste is None:
        page.key("\x04")  # Ctrl-D at the start of a line: the end of the input
    return expected + f"{program}: end of input\n", 1


def settled_screen(page, status, replies):
    if status is None:
        page.wait_for_read(replies)
    else:
        page.wait_for_end()
    return page.screen()


def run_one(page, transcript, program, failures):
    replies = len(lines_of(transcript.input))
    if transcript.timed:
        page.evaluate(WATCH_THE_RUN)
    typed = type_replies(page, transcript)
    expected, status = finish(page, transcript, program, replies)
    screen = settled_screen(page, status, replies)
    compare(failures, transcript.name, "typed", without_clock_figures(expected), without_clock_figures(screen))
    got_status = page.console()["status"]
    if got_status != status:
        failures.append(f"{transcript.name}: status {got_status}, expected {status}")
    if transcript.timed:
        longest = max(page.evaluate("longTasks") or [0])
        if longest >= LONG_TASK_MS:
            failures.append(f"{transcript.name}: a main-thread task of {longest:.0f} ms during the run")
        if not page.evaluate("busyShown"):
            failures.append(f"{transcript.name}: the page did not say the program was working")
        return  # the clock's figures differ from run to run: no paste to compare
    page.restart()
    pasted = "".join(typed) + ("\x04" if status == 1 else "")
    page.paste(pasted)
    compare(failures, transcript.name, "pasted", without_clock_figures(screen),
            without_clock_figures(settled_screen(page, status, replies)))


def main():
    site, program, folder = pathlib.Path(sys.argv[1]), sys.argv[2], pathlib.Path(sys.argv[3])
    transcripts = transcripts_of(folder)
    failures = []
    server, url = serve(site)
    with Browser() as browser:
        page = ProgramPage(browser, url + f"{program}.html")
        for n, transcript in enumerate(transcripts):
            if n > 0:
                page.restart()
            before = len(failures)
            run_one(page, transcript, program, failures)
            print(("ok    " if len(failures) == before else "FAIL  ") + transcript.name, flush=True)
    server.shutdown()
    return report(failures, f"{len(transcripts)} transcripts of {program}")


if __name__ == "__main__":
    sys.exit(main())
