#!/usr/bin/env python3
"""Every example session replayed through each program's page in headless
Chromium must give its screen (examples/PROGRAM/tableN.screen; quorrel's
clock figures left out, as the examples show them still): each picked from
the page's list of examples, one also chosen as a file. A screenshot of each
page must show the terminal's text, not a blank.

usage: examples_test.py SITE EXAMPLES"""
import pathlib
import sys

from chromium import Browser
from png_pixels import pixels
from program_page import ProgramPage, without_clock_figures
from serve import serve
from transcripts_test import compare

PICK_EXAMPLE = """
(() => {
  const list = document.getElementById('example');
  list.value = %s;
  list.dispatchEvent(new Event('change'));
})()
"""


def replayed_screen(page, start):
    start()
    page.wait_for_end()
    return page.screen()


def choose_file(page, path):
    node = page.call("DOM.getDocument")["root"]["nodeId"]
    file_input = page.call("DOM.querySelector", {"nodeId": node, "selector": "#session-file"})["nodeId"]
    page.call("DOM.setFileInputFiles", {"nodeId": file_input, "files": [str(path.resolve())]})


def terminal_shows_text(page):
    """Whether a screenshot of the terminal holds both the background and
    lit pixels of text, in some quantity."""
    box = page.evaluate("(() => { const r = document.getElementById('terminal').getBoundingClientRect();"
                        " return {x: r.x, y: r.y, width: r.width, height: r.height}; })()")
    shot = page.call("Page.captureScreenshot", {"format": "png", "clip": {**box, "scale": 0.5}})
    import base64
    rows = pixels(base64.b64decode(shot["data"]))
    lit = sum(1 for row in rows for p in row if sum(p[:3]) > 3 * 128)
    total = sum(len(row) for row in rows)
    return 0.005 * total < lit < 0.5 * total


def main():
    site, examples = pathlib.Path(sys.argv[1]), pathlib.Path(sys.argv[2])
    failures, count = [], 0
    server, url = serve(site)
    with Browser() as browser:
        for program in ("vantrel", "quorrel"):
            page = ProgramPage(browser, url + f"{program}.html")
            for session in sorted((examples / program).glob("table*.txt")):
                name = f"{program}/{session.stem}"
                expected = without_clock_figures(session.with_suffix(".screen").read_text())
                picked = f"examples/{program}/{session.name}"
                screen = replayed_screen(page, lambda: page.evaluate(PICK_EXAMPLE % repr(picked)))
                compare(failures, name, "picked", expected, without_clock_figures(screen))
                count += 1
            if not terminal_shows_text(page):
                failures.append(f"{program}: the screenshot of the terminal is blank")
            session = examples / program / "table1.txt"
            screen = replayed_screen(page, lambda: choose_file(page, session))
            compare(failures, f"{program}/table1", "chosen as a file",
                    without_clock_figures(session.with_suffix(".screen").read_text()), without_clock_figures(screen))
            print(f"{program}: {count} examples replayed", flush=True)
    server.shutdown()
    for failure in failures:
        print(failure)
    print(f"{count} examples, {len(failures)} failures")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
