"""Every example session replayed through each program's page in headless
Chromium must give its screen (examples/PROGRAM/tableN.screen; quorrel's
clock figures left out, as the examples show them still): each picked from
the page's list of examples, one also chosen as a file. A screenshot of each
page must show the terminal's text, not a blank."""
import base64
import io

import pytest
from PIL import Image

from program_page import ProgramPage, choose_file, differences, without_clock_figures

PROGRAMS = ("vantrel", "quorrel")


def pytest_generate_tests(metafunc):
    if "session" in metafunc.fixturenames:
        folder = metafunc.config.getoption("examples")
        cases = [(program, path.stem) for program in PROGRAMS
                 for path in sorted((folder / program).glob("table*.txt"))]
        metafunc.parametrize("program, session", cases, ids=[f"{p}-{s}" for p, s in cases])


@pytest.fixture(scope="module")
def pages(browser, site_url):
    """One page a program for the whole module: each replay starts afresh."""
    opened = {}

    def page_for(program):
        if program not in opened:
            opened[program] = ProgramPage(browser, site_url + f"{program}.html")
        return opened[program]
    return page_for


def expected_screen(examples, program, session):
    return without_clock_figures((examples / program / f"{session}.screen").read_text())


def replayed_screen(page, start):
    start()
    page.wait_for_end()
    return without_clock_figures(page.screen())


def lit_share(page):
    """The share of a screenshot of the terminal's pixels that are light."""
    box = page.evaluate("(() => { const r = document.getElementById('terminal').getBoundingClientRect();"
                        " return {x: r.x, y: r.y, width: r.width, height: r.height}; })()")
    shot = page.call("Page.captureScreenshot", {"format": "png", "clip": {**box, "scale": 0.5}})
    image = Image.open(io.BytesIO(base64.b64decode(shot["data"]))).convert("RGB")
    lit = sum(1 for pixel in image.getdata() if sum(pixel) > 3 * 128)
    return lit / (image.width * image.height)


def test_example_picked(pages, examples, program, session):
    page = pages(program)
    expected = expected_screen(examples, program, session)
    screen = replayed_screen(page, lambda: page.pick_example(f"examples/{program}/{session}.txt"))
    assert screen == expected, differences(expected, screen)


@pytest.mark.parametrize("program", PROGRAMS)
def test_example_chosen_as_file(pages, examples, program):
    page = pages(program)
    expected = expected_screen(examples, program, "table1")
    screen = replayed_screen(page, lambda: choose_file(page, examples / program / "table1.txt"))
    assert screen == expected, differences(expected, screen)


@pytest.mark.parametrize("program", PROGRAMS)
def test_screenshot_shows_the_text(pages, program):
    """Both the background and lit pixels of text, in some quantity, after
    the longest example's screen."""
    page = pages(program)
    replayed_screen(page, lambda: page.pick_example(f"examples/{program}/table6.txt"))
    assert 0.005 < lit_share(page) < 0.5
