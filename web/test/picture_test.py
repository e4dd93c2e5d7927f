"""The picture beside each program's terminal, in headless Chromium. The
example sessions of Tables 3 to 6 are replayed through each program's page;
then every value the picture draws (data-step, data-input, data-prelude and
data-output, each eight hexadecimal digits) must equal the table's, read
from conformance/tableN.vec:
  - Table 3 (test 2): every value of the table in the prelude's picture;
  - Table 4 (test 3): the inputs and the twelve results of each column's
    step, and Z where the program forms it; Next through the operations
    lights an operation with its inputs and its result;
  - Tables 5 and 6 (tests 4 and 5): the prelude's words, and going back
    with the slider to each block and to the coda's steps on S and T, that
    step's X and Y (and block M) as the table gives them and as the screen
    printed them, and Z at the end; window.maaConsole.picture names the test
    and block shown.
The picture of vantrel's step on Table 4's first column must be, byte for
byte, the user guide's image (web/table4-step.svg): with MAA_WRITE_PICTURE=1 in
the environment the image is written instead. Screenshots of that page at
1280x720 and 390x844 are written to the --screenshots folder, for looking
at."""
import io
import os
import pathlib
import re

import pytest
from PIL import Image

from program_page import ProgramPage
from vec_records import read_records

PROGRAMS = ("vantrel", "quorrel")

# What the picture draws, by attribute and name, and the state it reports.
DRAWN = """
(() => {
  const drawn = {};
  for (const attr of ['data-step', 'data-input', 'data-prelude', 'data-output']) {
    drawn[attr] = {};
    for (const e of document.querySelectorAll('#picture [' + attr + ']'))
      drawn[attr][e.getAttribute(attr)] = e.textContent;
  }
  return {drawn, state: {...maaConsole.picture}};
})()
"""

SHOW = """
(() => {
  const slider = document.getElementById('picture-slider');
  slider.value = %d;
  slider.dispatchEvent(new Event('input'));
})()
"""

# The step's results by number with the table's column of each, as the
# page's description of the step gives them.
STEP_FIELDS = "maaConsole.picture.description.results.map((r) => [r.number, r.table])"
INPUT_FIELDS = {"A": "A", "B": "B", "C": "C", "D": "D", "V": "V", "W": "W", "X0": "X", "Y0": "Y", "M": "M"}
PRELUDE_RESULTS = ["X0", "Y0", "V0", "W", "S", "T"]
README_IMAGE = pathlib.Path(__file__).resolve().parent.parent / "table4-step.svg"
SCREEN_SIZES = ((1280, 720), (390, 844))


class Pictures:
    """One program's page after one example session, its picture read back;
    the drawn values that differ from the table are gathered in `wrong`."""

    def __init__(self, browser, url, program, table):
        self.page = ProgramPage(browser, url + f"{program}.html")
        self.page.pick_example(f"examples/{program}/table{table}.txt")
        self.page.wait_for_end()
        self.wrong = []
        self.count = self.page.wait_for_newest_picture()

    def show(self, index):
        self.page.evaluate(SHOW % index)
        return self.page.evaluate(DRAWN)

    def expect(self, where, drawn, name, value):
        """The drawn text under `name` must be `value` (hexadecimal) in eight digits."""
        shown = drawn.get(name)
        if shown is None or len(shown) != 8 or int(shown, 16) != int(value, 16):
            self.wrong.append(f"{where}: {name} drawn {shown!r}, the table has {value}")


@pytest.fixture(scope="module")
def pictures(browser, site_url):
    """pictures(program, table): the page after that table's example, replayed
    once for the module."""
    replayed = {}

    def pictures_of(program, table):
        if (program, table) not in replayed:
            replayed[program, table] = Pictures(browser, site_url, program, table)
        return replayed[program, table]
    return pictures_of


@pytest.mark.parametrize("program", PROGRAMS)
def test_table3_prelude(pictures, conformance, program):
    row = read_records(conformance / "table3.vec")[0]
    p = pictures(program, 3)
    picture = p.show(p.count - 1)
    assert (picture["state"]["kind"], picture["state"]["test"]) == ("prelude", 2)
    for field, value in row.items():
        p.expect("the prelude", picture["drawn"]["data-prelude"], field, value)
    assert p.wrong == []


@pytest.mark.parametrize("program", PROGRAMS)
def test_table4_steps(pictures, conformance, program):
    columns = read_records(conformance / "table4.vec")
    p = pictures(program, 4)
    assert p.count == len(columns), "one picture a column"
    for n, column in enumerate(columns):
        picture = p.show(n)
        where = f"column {n + 1}"
        assert (picture["state"]["test"], picture["state"]["block"]) == (3, "1"), where
        for field, name in INPUT_FIELDS.items():
            p.expect(where, picture["drawn"]["data-input"], name, column[field])
        for number, field in p.page.evaluate(STEP_FIELDS):
            p.expect(where, picture["drawn"]["data-step"], str(number), column[field])
        # vantrel forms Z after the step; quorrel's test 3 does not.
        if program == "vantrel" or "Z" in picture["drawn"]["data-output"]:
            p.expect(where, picture["drawn"]["data-output"], "Z", column["Z"])
    assert p.wrong == []


@pytest.mark.parametrize("program", PROGRAMS)
def test_table4_stepping(pictures, program):
    """Next five times lights operation 5, F = E + Y: its inputs E (2) and
    Y xor M (4) and its result; All lights nothing."""
    p = pictures(program, 4)
    page = p.page
    p.show(p.count - 1)
    try:
        for _ in range(5):
            page.evaluate("document.getElementById('picture-next').click()")
        lit = page.evaluate(
            "[...document.querySelectorAll('#picture .lit [data-step]')].map(e => e.dataset.step).sort()")
        assert (page.evaluate("maaConsole.picture.operation"), lit) == ("5", ["2", "4", "5"])
    finally:
        page.evaluate("document.getElementById('picture-all').click()")
    assert page.evaluate("document.querySelectorAll('#picture .lit').length") == 0, "All leaves parts lit"


def printed_xy(program, screen):
    """The X and Y that the screen printed after each step of tests 4 and 5,
    in order: vantrel's "X= ...  Y= ..." lines (the last block's shown again
    after "Press a key to proceed" left out), quorrel's "X=" and "Y=" lines."""
    if program == "vantrel":
        screen = re.sub(r"^ Press a key to proceed *\n[^\n]*\n", "", screen, flags=re.M)
        return [(int(x, 16), int(y, 16)) for x, y in re.findall(r"^X= ([0-9A-F]+)  Y= ([0-9A-F]+)$", screen, re.M)]
    pairs = re.findall(r"^X=((?:[0-9A-F]{2} ){4})\nY=((?:[0-9A-F]{2} ){4})$", screen, re.M)
    return [(int(x.replace(" ", ""), 16), int(y.replace(" ", ""), 16)) for x, y in pairs]


@pytest.mark.parametrize("table", (5, 6))
@pytest.mark.parametrize("program", PROGRAMS)
def test_message_steps(pictures, conformance, program, table):
    row = read_records(conformance / f"table{table}.vec")[0]
    test = table - 1
    p = pictures(program, table)
    blocks = int(row["BLOCKS"]) if "BLOCKS" in row else sum(1 for f in row if f[0] == "M" and f[1:].isdigit())
    expected = ["prelude"] + [str(n) for n in range(1, blocks + 1)] + ["S", "T"]
    assert p.count == len(expected), f"pictures of the prelude, {blocks} blocks and the coda's two steps"
    printed = printed_xy(program, p.page.screen())
    assert len(printed) == len(expected) - 1, "the X and Y the screen printed"
    prelude = p.show(0)
    for field in PRELUDE_RESULTS:
        if field in row:
            p.expect("the prelude", prelude["drawn"]["data-prelude"], field, row[field])
    # Back from the newest to each step, as a class would.
    for index in range(len(expected) - 1, 0, -1):
        block = expected[index]
        picture = p.show(index)
        state = picture["state"]
        assert (state["kind"], state["test"], state["block"]) == ("step", test, block), f"picture {index}"
        suffix = f"_{block}" if block in ("S", "T") else block
        where = f"block {block}"
        p.expect(where, picture["drawn"]["data-step"], "11", row["X" + suffix])
        p.expect(where, picture["drawn"]["data-step"], "12", row["Y" + suffix])
        x, y = printed[index - 1]
        p.expect(where + " as printed", picture["drawn"]["data-step"], "11", f"{x:08X}")
        p.expect(where + " as printed", picture["drawn"]["data-step"], "12", f"{y:08X}")
        # The block typed, or the coda's S or T where the table gives them.
        message = row.get(block) if block in ("S", "T") else row.get("M", row.get(f"M{block}"))
        if message:
            p.expect(where, picture["drawn"]["data-input"], "M", message)
        if block == "T":
            p.expect(where, picture["drawn"]["data-output"], "Z", row["Z"])
    assert p.wrong == []


def test_readme_image(pictures):
    """The user guide's image is what the page draws for Table 4's first column."""
    p = pictures("vantrel", 4)
    p.show(0)
    drawn = p.page.evaluate("maaConsole.picture.svg") + "\n"
    if os.environ.get("MAA_WRITE_PICTURE") == "1":
        README_IMAGE.write_text(drawn)
        print(f"wrote {README_IMAGE}")
    assert README_IMAGE.exists() and README_IMAGE.read_text() == drawn, \
        f"{README_IMAGE} is not what the page draws for Table 4's step today; write it anew with MAA_WRITE_PICTURE=1"


def test_screenshots(pictures, pytestconfig):
    """vantrel's page with Table 4's first column, at a projector's and a
    phone's size, whole and scrolled to the picture's start and end."""
    p = pictures("vantrel", 4)
    p.page.call("Page.bringToFront")  # a page behind others is drawn slowly
    p.show(0)
    folder = pytestconfig.getoption("screenshots")
    folder.mkdir(parents=True, exist_ok=True)
    for width, height in SCREEN_SIZES:
        p.page.call("Emulation.setDeviceMetricsOverride",
                    {"width": width, "height": height, "deviceScaleFactor": 1, "mobile": width < 600})
        shots = {f"picture-{width}x{height}.png": p.page.screenshot()}
        for part in ("start", "end"):
            p.page.evaluate(f"document.getElementById('picture').scrollIntoView({{block: '{part}'}})")
            shots[f"picture-{width}x{height}-{part}.png"] = p.page.screenshot()
        p.page.evaluate("window.scrollTo(0, 0)")
        p.page.call("Emulation.clearDeviceMetricsOverride")
        for name, png in shots.items():
            (folder / name).write_bytes(png)
            assert Image.open(io.BytesIO(png)).size == (width, height), name
