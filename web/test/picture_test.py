#!/usr/bin/env python3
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
byte, the README's image (web/table4-step.svg): with MAA_WRITE_PICTURE=1 in
the environment the image is written instead. Screenshots of that page at
1280x720 and 390x844 are written to the folder given, for looking at.

usage: picture_test.py SITE EXAMPLES CONFORMANCE SCREENSHOTS"""
import os
import pathlib
import re
import sys

from chromium import Browser, wait_until
from examples_test import PICK_EXAMPLE
from program_page import ProgramPage
from serve import serve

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


def records(path):
    """The records of a .vec file, each a dict of its fields."""
    found, current = [], {}
    for line in path.read_text().splitlines():
        line = line.strip()
        if not line:
            if current:
                found.append(current)
                current = {}
        elif not line.startswith("#"):
            name, value = (part.strip() for part in line.split("=", 1))
            current[name] = value
    if current:
        found.append(current)
    return found


class Pictures:
    """One program's page after one example session, its picture read back."""

    def __init__(self, browser, url, program, table, failures):
        self.page = ProgramPage(browser, url + f"{program}.html")
        self.page.evaluate(PICK_EXAMPLE % repr(f"examples/{program}/table{table}.txt"))
        self.page.wait_for_end()
        self.name = f"{program} table {table}"
        self.failures = failures
        # Drawn once the newest is shown.
        self.count = wait_until(lambda: self.page.evaluate(
            "maaConsole.picture.count > 0 && maaConsole.picture.index === maaConsole.picture.count - 1"
            " && maaConsole.picture.count"), 10, "the picture")

    def show(self, index):
        self.page.evaluate(SHOW % index)
        return self.page.evaluate(DRAWN)

    def expect(self, where, drawn, name, value):
        """The drawn text under `name` must be `value` (hexadecimal) in eight digits."""
        shown = drawn.get(name)
        if shown is None or len(shown) != 8 or int(shown, 16) != int(value, 16):
            self.failures.append(f"{self.name}, {where}: {name} drawn {shown!r}, the table has {value}")


def check_table3(browser, url, program, tables, failures):
    row = records(tables / "table3.vec")[0]
    p = Pictures(browser, url, program, 3, failures)
    picture = p.show(p.count - 1)
    if picture["state"]["kind"] != "prelude" or picture["state"]["test"] != 2:
        failures.append(f"{p.name}: the picture shows {picture['state']}, not test 2's prelude")
    for field, value in row.items():
        p.expect("the prelude", picture["drawn"]["data-prelude"], field, value)


def check_table4(browser, url, program, tables, failures):
    columns = records(tables / "table4.vec")
    p = Pictures(browser, url, program, 4, failures)
    if p.count != len(columns):
        failures.append(f"{p.name}: {p.count} pictures for {len(columns)} columns")
    for n, column in enumerate(columns):
        picture = p.show(n)
        where = f"column {n + 1}"
        if picture["state"]["test"] != 3 or picture["state"]["block"] != "1":
            failures.append(f"{p.name}, {where}: the picture shows {picture['state']}")
        for field, name in INPUT_FIELDS.items():
            p.expect(where, picture["drawn"]["data-input"], name, column[field])
        for number, field in p.page.evaluate(STEP_FIELDS):
            p.expect(where, picture["drawn"]["data-step"], str(number), column[field])
        # vantrel forms Z after the step; quorrel's test 3 does not.
        if program == "vantrel" or "Z" in picture["drawn"]["data-output"]:
            p.expect(where, picture["drawn"]["data-output"], "Z", column["Z"])
    check_stepping(p, failures)
    return p


def check_stepping(p, failures):
    """Next five times lights operation 5, F = E + Y: its inputs E (2) and
    Y xor M (4) and its result; All lights nothing."""
    page = p.page
    for _ in range(5):
        page.evaluate("document.getElementById('picture-next').click()")
    lit = page.evaluate("[...document.querySelectorAll('#picture .lit [data-step]')].map(e => e.dataset.step).sort()")
    operation = page.evaluate("maaConsole.picture.operation")
    if operation != "5" or lit != ["2", "4", "5"]:
        failures.append(f"{p.name}: after Next five times, operation {operation!r} with {lit} lit")
    page.evaluate("document.getElementById('picture-all').click()")
    if page.evaluate("document.querySelectorAll('#picture .lit').length") != 0:
        failures.append(f"{p.name}: All leaves parts lit")


def printed_xy(program, screen):
    """The X and Y that the screen printed after each step of tests 4 and 5,
    in order: vantrel's "X= ...  Y= ..." lines (the last block's shown again
    after "Press a key to proceed" left out), quorrel's "X=" and "Y=" lines."""
    if program == "vantrel":
        screen = re.sub(r"^ Press a key to proceed *\n[^\n]*\n", "", screen, flags=re.M)
        return [(int(x, 16), int(y, 16)) for x, y in re.findall(r"^X= ([0-9A-F]+)  Y= ([0-9A-F]+)$", screen, re.M)]
    pairs = re.findall(r"^X=((?:[0-9A-F]{2} ){4})\nY=((?:[0-9A-F]{2} ){4})$", screen, re.M)
    return [(int(x.replace(" ", ""), 16), int(y.replace(" ", ""), 16)) for x, y in pairs]


def check_message(browser, url, program, table, tables, failures):
    row = records(tables / f"table{table}.vec")[0]
    test = table - 1
    p = Pictures(browser, url, program, table, failures)
    blocks = int(row["BLOCKS"]) if "BLOCKS" in row else sum(1 for f in row if f[0] == "M" and f[1:].isdigit())
    expected = ["prelude"] + [str(n) for n in range(1, blocks + 1)] + ["S", "T"]
    if p.count != len(expected):
        failures.append(f"{p.name}: {p.count} pictures, expected {len(expected)}: the prelude, "
                        f"{blocks} blocks and the coda's two steps")
        return
    printed = printed_xy(program, p.page.screen())
    if len(printed) != len(expected) - 1:
        failures.append(f"{p.name}: the screen printed {len(printed)} X and Y, expected {len(expected) - 1}")
        return
    prelude = p.show(0)
    for field in PRELUDE_RESULTS:
        if field in row:
            p.expect("the prelude", prelude["drawn"]["data-prelude"], field, row[field])
    # Back from the newest to each step, as a class would.
    for index in range(len(expected) - 1, 0, -1):
        block = expected[index]
        picture = p.show(index)
        state = picture["state"]
        if (state["kind"], state["test"], state["block"]) != ("step", test, block):
            failures.append(f"{p.name}: picture {index} reports {state}, expected block {block} of test {test}")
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


README_IMAGE = pathlib.Path(__file__).resolve().parent.parent / "table4-step.svg"


def check_readme_image(p, failures):
    """The README's image is what the page draws for Table 4's first column."""
    p.show(0)
    drawn = p.page.evaluate("maaConsole.picture.svg") + "\n"
    if os.environ.get("MAA_WRITE_PICTURE") == "1":
        README_IMAGE.write_text(drawn)
        print(f"wrote {README_IMAGE}")
    elif not README_IMAGE.exists() or README_IMAGE.read_text() != drawn:
        failures.append(f"{README_IMAGE} is not what the page draws for Table 4's step today; "
                        "write it anew with MAA_WRITE_PICTURE=1")


def screenshots(p, folder):
    """vantrel's page with Table 4's last step, at a projector's and a phone's size."""
    folder.mkdir(parents=True, exist_ok=True)
    for width, height in ((1280, 720), (390, 844)):
        p.page.call("Emulation.setDeviceMetricsOverride",
                    {"width": width, "height": height, "deviceScaleFactor": 1, "mobile": width < 600})
        (folder / f"picture-{width}x{height}.png").write_bytes(p.page.screenshot())
        for part in ("start", "end"):
            p.page.evaluate(f"document.getElementById('picture').scrollIntoView({{block: '{part}'}})")
            (folder / f"picture-{width}x{height}-{part}.png").write_bytes(p.page.screenshot())
        p.page.evaluate("window.scrollTo(0, 0)")
        p.page.call("Emulation.clearDeviceMetricsOverride")


def main():
    site, examples, tables, shots = (pathlib.Path(a) for a in sys.argv[1:5])
    failures = []
    server, url = serve(site)
    with Browser() as browser:
        for program in ("vantrel", "quorrel"):
            check_table3(browser, url, program, tables, failures)
            table4 = check_table4(browser, url, program, tables, failures)
            if program == "vantrel":
                check_readme_image(table4, failures)
                screenshots(table4, shots)
            for table in (5, 6):
                check_message(browser, url, program, table, tables, failures)
            print(f"{program}: pictures of Tables 3 to 6 checked", flush=True)
    server.shutdown()
    for failure in failures:
        print(failure)
    print(f"{len(failures)} failures")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
