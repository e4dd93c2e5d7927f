"""The picture as a teacher uses it, in headless Chromium, on random steps and
preludes (seeded) typed into each program's page as sessions: every value and
every product's and byt's data-inner against the words computed here,
independently, from the products' and byt's definitions; the explanation of
an operation with its inner words; predict mode's hidden results; play;
Z lighting X and Y; the menu's names in the title; an accessible name on
every word box. The site and the browser are conftest.py's."""
import os
import pathlib
import random
import tempfile
import time

import pytest

from chromium import wait_until
from program_page import ProgramPage, choose_file
from value_table import PRINTED_NAMES, STEP_NAMES, STEP_NUMBERS

MASK = 0xFFFFFFFF
PROGRAMS = ("vantrel", "quorrel")


# The products and byt, with the words each makes on its way.
def mul1(a, b):
    p = a * b
    u, l = p >> 32, p & MASK  # noqa: E741 (l: the product's lower word, as the products name it)
    s, car = (u + l) & MASK, (u + l) >> 32
    return s + car, {"u": u, "l": l, "s": s, "car": car}


def mul2(a, b):
    p = a * b
    u, l = p >> 32, p & MASK  # noqa: E741 (l: the product's lower word, as the products name it)
    d, car1 = (2 * u) & MASK, u >> 31
    f = d + 2 * car1
    s, car2 = (f + l) & MASK, (f + l) >> 32
    return s + 2 * car2, {"u": u, "l": l, "d": d, "car1": car1, "f": f, "s": s, "car2": car2}


def mul2a(a, b):
    p = a * b
    u, l = p >> 32, p & MASK  # noqa: E741 (l: the product's lower word, as the products name it)
    d = (2 * u) & MASK
    s, car = (d + l) & MASK, (d + l) >> 32
    return s + 2 * car, {"u": u, "l": l, "d": d, "s": s, "car": car}


def byt(x, y):
    before = [(x >> (24 - 8 * i)) & 0xFF for i in range(4)] + [(y >> (24 - 8 * i)) & 0xFF for i in range(4)]
    after, p = [], 0
    for byte in before:
        p *= 2
        if byte in (0x00, 0xFF):
            p += 1
            byte ^= p
        after.append(byte)
    join = lambda bs: int("".join(f"{b:02X}" for b in bs), 16)  # noqa: E731
    return join(after[:4]), join(after[4:]), p, {"bytes": before, "conditioned": after, "pat": p}


def inner_text(words):
    """As the picture's data-inner writes them: words in eight digits,
    carries 0 or 1, bytes in two digits."""
    out = []
    for name, value in words.items():
        if isinstance(value, list):
            out.append(f"{name}=" + " ".join(f"{b:02X}" for b in value))
        elif name == "pat":
            out.append(f"{name}={value:02X}")
        elif name.startswith("car"):
            out.append(f"{name}={value}")
        else:
            out.append(f"{name}={value:08X}")
    return " ".join(out)


def step(x, y, v, w, m, a, b, c, d):
    """The twelve results by number, and the inner words of 11 and 12."""
    r = {}
    v = ((v << 1) | (v >> 31)) & MASK
    r[1] = v
    r[2] = e = v ^ w
    r[3] = x = x ^ m
    r[4] = y = y ^ m
    r[5] = f = (e + y) & MASK
    r[6] = g = (e + x) & MASK
    r[7] = f = f | a
    r[8] = g = g | b
    r[9] = f = f & c
    r[10] = g = g & d
    r[11], inner11 = mul1(x, f)
    r[12], inner12 = mul2a(y, g)
    return r, {11: inner11, 12: inner12}


def schedule(j1, k1, p):
    """The prelude's words from J1, K1 and P, by the picture's names, and the
    inner words of each product and byt."""
    words, inner = {"J1": j1, "K1": k1, "P": p}, {}
    words["Q"] = ((p + 1) * (p + 1)) & MASK
    for key, base, chain in (("J1", j1, [(2, 1, 1), (4, 2, 2), (6, 2, 4), (8, 2, 6)]),
                             ("K1", k1, [(2, 1, 1), (4, 2, 2), (5, 1, 4), (7, 2, 5), (9, 2, 7)])):
        for n, i, k in chain:
            for by, fn in (("MUL1", mul1), ("MUL2", mul2)):
                operand = lambda e: base if e == 1 else words[f"{key}_{e}_{by}"]  # noqa: E731
                words[f"{key}_{n}_{by}"], inner[f"{key}_{n}_{by}"] = fn(operand(i), operand(k))
    h = lambda key, n: words[f"{key}_{n}_MUL1"] ^ words[f"{key}_{n}_MUL2"]  # noqa: E731
    words.update(H4=h("J1", 4), H6=h("J1", 6), H8=h("J1", 8), H0=h("K1", 5), H7=h("K1", 7), H9=h("K1", 9))
    words["H5"], inner["H5"] = mul2(words["H0"], words["Q"])
    for first, second, names in (("H4", "H5", ("X0", "Y0", "PAT_X0Y0")), ("H6", "H7", ("V0", "W", "PAT_V0W")),
                                 ("H8", "H9", ("S", "T", "PAT_ST"))):
        hi, lo, pat, kept = byt(words[first], words[second])
        words.update(zip(names, (hi, lo, pat)))
        inner[names[2]] = kept
    return words, inner


def random_word(rng):
    """A word, sometimes with 00 or FF bytes, so that byt has work to do."""
    return int("".join(rng.choice(["00", "FF", f"{rng.randrange(256):02X}"]) for _ in range(4)), 16)


class Session:
    """A program's page after a session replayed from the lines given."""

    def __init__(self, browser, url, program, lines):
        self.page = ProgramPage(browser, url + f"{program}.html")
        with tempfile.NamedTemporaryFile("w", suffix=".txt", delete=False) as f:
            f.write("\n".join(lines) + "\n")
        choose_file(self.page, pathlib.Path(f.name))
        self.page.wait_for_end()
        os.unlink(f.name)
        self.count = self.page.wait_for_newest_picture()

    def show(self, index):
        self.page.evaluate("(() => { const s = document.getElementById('picture-slider'); s.value = %d;"
                           " s.dispatchEvent(new Event('input')); })()" % index)
        return self.page.evaluate("""(() => {
          const read = (attr) => Object.fromEntries([...document.querySelectorAll('#picture [' + attr + ']')]
            .map((e) => [e.getAttribute(attr), {text: e.textContent, inner: e.getAttribute('data-inner'),
                                               hidden: e.hasAttribute('data-hidden')}]));
          return {step: read('data-step'), input: read('data-input'), prelude: read('data-prelude'),
                  output: read('data-output'), state: {...maaConsole.picture}};
        })()""")

    def click(self, selector):
        self.page.evaluate(f"document.querySelector({selector!r}).click()")


def step_session(program, steps):
    """Test 3 once for each step, all nine words typed (A to D, V, W, X, Y, M)."""
    lines = [""] if program == "vantrel" else []
    for s in steps:
        lines += ["3", "1"] if program == "vantrel" else ["3"]
        lines += [f"{s[k]:08X}" for k in ("A", "B", "C", "D", "V", "W", "X", "Y", "M")]
        if program == "vantrel":
            lines.append("")
    return lines + ["6"]


def prelude_session(program, preludes):
    """Test 2 once for each prelude: J1, K1 and P typed (vantrel reads P in
    hexadecimal, quorrel in decimal)."""
    lines = [""] if program == "vantrel" else []
    for j1, k1, p in preludes:
        lines += ["2", f"{j1:08X}", f"{k1:08X}", f"{p:02X}" if program == "vantrel" else str(p)]
        if program == "vantrel":
            lines.append("")
    return lines + ["6"]


@pytest.fixture(scope="module", params=PROGRAMS)
def steps(opened, request):
    rng = random.Random(2312 + PROGRAMS.index(request.param))
    drawn = [dict(zip("XYVWMABCD", (random_word(rng) for _ in range(9)))) for _ in range(3)]
    drawn[0].update(A=0x02040801, B=0x00804021, C=0xBFEF7FDF, D=0x7DFEFBFF)  # the standard constants
    return Session(opened[0], opened[1], request.param, step_session(request.param, drawn)), drawn


def test_every_result_and_product_inner_words_equal_the_independent_step(steps):
    session, drawn = steps
    assert session.count == len(drawn)
    for index, s in enumerate(drawn):
        picture = session.show(index)
        results, inner = step(**{k.lower(): v for k, v in s.items()})
        for name, value in s.items():
            assert int(picture["input"][name]["text"], 16) == value, (index, name)
        for n, value in results.items():
            assert picture["step"][str(n)]["text"] == f"{value:08X}", (index, n)
        for n in (11, 12):
            assert picture["step"][str(n)]["inner"] == inner_text(inner[n]), (index, n)
        # Only the products carry inner words.
        assert [n for n, v in picture["step"].items() if v["inner"]] == ["11", "12"]


def test_the_explanation_of_mul1_shows_its_inner_words(steps):
    session, drawn = steps
    session.show(1)
    for _ in range(11):
        session.click("#picture-next")
    _, inner = step(**{k.lower(): v for k, v in drawn[1].items()})
    text = session.page.evaluate("document.getElementById('picture-explain').textContent")
    assert "mul1" in text and "2³²−1" in text
    for name in ("u", "l", "s"):
        assert f"{inner[11][name]:08X}" in text, name
    assert f"car = {inner[11]['car']}" in text
    # Clicking an operation's node selects it, as Next does.
    session.page.evaluate("document.querySelector('#picture .op[data-op=\"1\"]').dispatchEvent("
                          "new MouseEvent('click', {bubbles: true}))")
    assert session.page.evaluate("maaConsole.picture.operation") == "1"
    assert "bit 31" in session.page.evaluate("document.getElementById('picture-explain').textContent")


@pytest.mark.parametrize("nexts, shown", [(0, 0), (1, 1), (5, 5), (len(STEP_NUMBERS), len(STEP_NUMBERS))])
def test_predict_mode_hides_the_results_not_yet_reached(steps, nexts, shown):
    session, _ = steps
    picture = session.show(0)
    session.click("[data-control=predict]")
    try:
        for _ in range(nexts):
            session.click("#picture-next")
        picture = session.page.evaluate("[...document.querySelectorAll('#picture [data-step]')]"
                                        ".map((e) => [e.dataset.step, e.textContent, e.hasAttribute('data-hidden')])")
        for number, text, hidden in picture:
            assert hidden == (int(number) > shown), (number, text)
            assert (text == "?") == hidden
        z = session.page.evaluate("document.querySelector('#picture [data-output=Z]')?.hasAttribute('data-hidden')")
        assert z in (None, True)  # Z comes after the twelve
    finally:
        session.click("[data-control=predict]")
    assert session.page.evaluate("document.querySelectorAll('#picture [data-hidden]').length") == 0


def test_play_steps_through_the_operations_and_pause_stops(steps):
    session, _ = steps
    session.show(0)
    session.page.evaluate("(() => { const s = document.getElementById('picture-speed'); s.value = s.max;"
                          " s.dispatchEvent(new Event('input')); })()")
    session.click("[data-control=play]")
    wait_until(lambda: session.page.evaluate("maaConsole.picture.operation") == "3", 5, "operation 3")
    session.click("[data-control=play]")
    stopped = session.page.evaluate("maaConsole.picture.operation")
    time.sleep(0.8)
    assert session.page.evaluate("maaConsole.picture.operation") == stopped
    assert not session.page.evaluate("maaConsole.picture.playing")


def test_z_lights_x_and_y_and_the_title_names_the_menu_choice(steps):
    session, _ = steps
    picture = session.show(0)
    assert picture["state"]["test"] == 3
    title = session.page.evaluate("document.getElementById('picture-entry').textContent")
    assert "Test main (Table 4)" in title
    if "Z" not in picture["output"]:
        pytest.skip("this program forms no Z in test 3")
    for _ in range(13):
        session.click("#picture-next")
    lit = session.page.evaluate("[...document.querySelectorAll('#picture .lit [data-step]')]"
                                ".map(e => e.dataset.step)")
    assert sorted(lit) == ["11", "12"]


def test_every_word_box_is_named_by_its_label_and_value(steps):
    session, _ = steps
    session.show(0)
    boxes = session.page.evaluate("[...document.querySelectorAll('#picture g.part:has(> .value)')]"
                                  ".map((g) => [g.getAttribute('aria-label'), g.querySelector('.value').textContent,"
                                  " g.querySelector('.caption').textContent])")
    assert len(boxes) >= 21
    for name, value, caption in boxes:
        assert name == f"{caption}: {value}"
    assert session.page.evaluate("document.querySelector('#picture svg desc').textContent.includes('mul1')")


@pytest.mark.parametrize("program", PROGRAMS)
def test_prelude_products_and_byt_inner_words(opened, program):
    rng = random.Random(77 + PROGRAMS.index(program))
    typed = [(random_word(rng), random_word(rng), rng.randrange(256)) for _ in range(2)]
    session = Session(opened[0], opened[1], program, prelude_session(program, typed))
    assert session.count == len(typed)
    for index, (j1, k1, p) in enumerate(typed):
        picture = session.show(index)["prelude"]
        words, inner = schedule(j1, k1, p)
        for name, value in words.items():
            assert int(picture[name]["text"], 16) == value, (index, name)
        for name, kept in inner.items():
            assert picture[name]["inner"] == inner_text(kept), (index, name)
        assert picture["P"]["inner"] is None  # typed: no byt made J1, K1 and P


# The prelude's operations in order (J1, K1 and P typed), and the operation
# that makes each of its words.
PRELUDE_ORDER = ["J1_2", "J1_4", "H4", "J1_6", "H6", "J1_8", "H8", "K1_2", "K1_4", "K1_5", "H0", "K1_7", "H7",
                 "K1_9", "H9", "Q", "H5", "X0", "V0", "S"]
CONDITIONED = {"Y0": "X0", "PAT_X0Y0": "X0", "W": "V0", "PAT_V0W": "V0", "T": "S", "PAT_ST": "S"}


def prelude_operation(name):
    if name in ("J1", "K1", "P"):
        return None  # typed
    if name.endswith(("_MUL1", "_MUL2")):
        return name[:-5]
    return CONDITIONED.get(name, name)


@pytest.fixture(scope="module", params=PROGRAMS)
def preludes(opened, request):
    rng = random.Random(4123 + PROGRAMS.index(request.param))
    typed = [(random_word(rng), random_word(rng), rng.randrange(256))]
    return Session(opened[0], opened[1], request.param, prelude_session(request.param, typed)), typed


@pytest.mark.parametrize("nexts", [0, 1, 3, 11, 17, 20])
def test_predict_mode_hides_the_prelude_words_not_yet_reached(preludes, nexts):
    session, typed = preludes
    session.show(0)
    words, _ = schedule(*typed[0])
    reached = set(PRELUDE_ORDER[:nexts])
    session.click("[data-control=predict]")
    try:
        for _ in range(nexts):
            session.click("#picture-next")
        # Every word box: its own word by name, a copy of an H word by that word.
        shown = session.page.evaluate("""[...document.querySelectorAll('#picture .value')].map((e) => [
            e.dataset.prelude || (e.closest('.part').classList.contains('copy')
              && e.closest('.part').querySelector('.caption').textContent),
            e.textContent, e.hasAttribute('data-hidden')])""")
        assert len(shown) == len(words) + 7  # the copies of H0, H4 to H9 and H5
        for name, text, hidden in shown:
            made_by = prelude_operation(name)
            assert hidden == (made_by is not None and made_by not in reached), (name, text)
            assert text == ("?" if hidden else f"{words[name]:08X}"), name
    finally:
        session.click("[data-control=predict]")
    assert session.page.evaluate("document.querySelectorAll('#picture [data-hidden]').length") == 0


@pytest.mark.parametrize("program", PROGRAMS)
def test_the_key_conditioning_inner_words(opened, program):
    rng = random.Random(91 + PROGRAMS.index(program))
    j, k = random_word(rng) & 0x00FFFF00, random_word(rng) | 0xFF000000  # some 00 and FF bytes surely
    lines = ["", "4", f"{j:08X}", f"{k:08X}", "12345678", "1", "", "6"] if program == "vantrel" else \
        ["4", f"{j:08X}", f"{k:08X}", "", "12345678", "1", "6"]
    session = Session(opened[0], opened[1], program, lines)
    picture = session.show(0)["prelude"]
    j1, k1, p, kept = byt(j, k)
    assert (int(picture["J1"]["text"], 16), int(picture["K1"]["text"], 16),
            int(picture["P"]["text"], 16)) == (j1, k1, p)
    assert picture["P"]["inner"] == inner_text(kept)
    words, inner = schedule(j1, k1, p)
    for name in ("PAT_X0Y0", "PAT_V0W", "PAT_ST"):
        assert picture[name]["inner"] == inner_text(inner[name])
    session.page.evaluate("document.querySelector('#picture-next').click()")
    text = session.page.evaluate("document.getElementById('picture-explain').textContent")
    assert f"PAT = {p:02X}" in text


def test_the_bit_view_shows_each_word_in_binary_with_its_marks(steps):
    session, drawn = steps
    session.show(2)
    session.click("[data-control=bits]")
    try:
        values = session.page.evaluate("""[...document.querySelectorAll('#picture .value')].map((e) => ({
            name: e.dataset.step || e.dataset.input || e.dataset.output, hex: e.dataset.hex,
            digits: e.textContent, lines: e.querySelectorAll('.bit-line').length,
            marks: Object.fromEntries([...e.querySelectorAll('[data-mark]')]
              .map((b) => [b.dataset.bit, b.dataset.mark]))}))""")
        assert len(values) >= 21
        results, _ = step(**{k.lower(): v for k, v in drawn[2].items()})
        s = drawn[2]
        for v in values:
            groups = v["digits"].split(" ")
            assert [len(g) for g in groups] == [8, 8, 8, 8] and v["lines"] == 2, v
            assert int("".join(groups), 2) == int(v["hex"], 16), v
        by_name = {v["name"]: v for v in values}
        bits_of = lambda word: {str(b) for b in range(32) if word >> b & 1}  # noqa: E731
        expected = {
            "1": {"0": "moved"},
            "V": {"31": "moved"},
            "2": dict.fromkeys(bits_of(s["W"]), "changed"),
            "3": dict.fromkeys(bits_of(s["M"]), "changed"),
            "7": dict.fromkeys(bits_of(s["A"]), "forced"),
            "8": dict.fromkeys(bits_of(s["B"]), "forced"),
            "9": dict.fromkeys(bits_of(~s["C"] & MASK), "forced"),
            "10": dict.fromkeys(bits_of(~s["D"] & MASK), "forced"),
            "5": {}, "11": {}, "M": {},
        }
        for name, marks in expected.items():
            assert by_name[name]["marks"] == marks, name
        assert int(by_name["11"]["hex"], 16) == results[11]
    finally:
        session.click("[data-control=bits]")
    assert session.page.evaluate("document.querySelectorAll('#picture .bit-line').length") == 0


@pytest.mark.parametrize("width, height", [(1280, 720), (390, 844)])
def test_the_bit_view_lists_the_words_of_the_operation_in_readable_rows(steps, pytestconfig, width, height):
    session, drawn = steps
    s = drawn[2]
    results, _ = step(**{k.lower(): v for k, v in s.items()})
    session.page.call("Page.bringToFront")
    session.page.call("Emulation.setDeviceMetricsOverride",
                      {"width": width, "height": height, "deviceScaleFactor": 1, "mobile": width < 600})
    session.show(2)
    session.click("[data-control=bits]")

    def rows():
        return session.page.evaluate("""[...document.querySelectorAll('#picture-bit-table .bit-row')].map((r) => ({
            name: r.dataset.word, hex: r.dataset.hex, hidden: r.hasAttribute('data-hidden'),
            digits: [...r.querySelectorAll('.bit-half')].map((h) => h.textContent),
            marks: Object.fromEntries([...r.querySelectorAll('[data-mark]')]
              .map((b) => [b.dataset.bit, b.dataset.mark])),
            size: parseFloat(getComputedStyle(r.querySelector('.bit-digits')).fontSize),
            height: r.querySelector('.bit-digits').getBoundingClientRect().height,
            overflows: r.scrollWidth > r.clientWidth + 1 || r.getBoundingClientRect().right > innerWidth}))""")

    try:
        every = rows()
        assert len(every) == session.page.evaluate("document.querySelectorAll('#picture .value').length")
        session.click("#picture-next")  # operation 1, cyc
        cyc = {row["name"]: row for row in rows()}
        assert cyc["V"]["marks"] == {"31": "moved"} and cyc["1: V = cyc(V)"]["marks"] == {"0": "moved"}
        assert int(cyc["1: V = cyc(V)"]["hex"], 16) == results[1]
        for row in every + list(cyc.values()):
            halves = [h.split(" ") for h in row["digits"]]
            assert [[len(g) for g in h] for h in halves] == [[8, 8], [8, 8]], row
            assert int("".join(sum(halves, [])), 2) == int(row["hex"], 16), row
            assert row["size"] >= 11 and row["height"] >= 11, row  # readable on a projector and a phone
            assert not row["overflows"], row
        folder = pytestconfig.getoption("screenshots")
        folder.mkdir(parents=True, exist_ok=True)
        session.page.evaluate("document.getElementById('picture-bit-table').scrollIntoView({block: 'start'})")
        program = session.page.evaluate("location.pathname.split('/').pop().replace('.html', '')")
        (folder / f"bits-{program}-{width}x{height}.png").write_bytes(session.page.screenshot())
        # Predict mode hides the rows of the words not yet reached.
        session.click("[data-control=predict]")
        try:
            session.click("#picture-next")
            session.click("#picture-next")  # operation 2, xor with W
            assert [(r["name"], r["hidden"]) for r in rows() if r["name"][0].isdigit()] == \
                [("1: V = cyc(V)", False), ("2: E = V xor W", False)]
            session.click("#picture-all")
            has_z = session.page.evaluate("Boolean(document.querySelector('#picture [data-output=Z]'))")
            z = ["Z = X xor Y"] if has_z else []
            assert sorted(r["name"] for r in rows() if r["hidden"]) == \
                sorted([f"{n}: {STEP_NAMES[n]}" for n in STEP_NUMBERS] + z)
        finally:
            session.click("[data-control=predict]")
    finally:
        session.click("[data-control=bits]")
        session.page.call("Emulation.clearDeviceMetricsOverride")
    assert session.page.evaluate("document.getElementById('picture-bit-table').hidden")


def drawn_step(session):
    return session.page.evaluate("""Object.fromEntries([...document.querySelectorAll('#picture [data-step]')]
        .map((e) => [e.dataset.step, {text: e.textContent, inner: e.getAttribute('data-inner'),
                                     flipped: e.getAttribute('data-flipped')}]))""")


@pytest.mark.parametrize("name", ["M", "X", "V", "D"])
def test_an_edited_word_is_computed_again_by_the_program_and_the_terminal_is_untouched(steps, name):
    session, drawn = steps
    rng = random.Random(name)
    session.show(1)
    screen = session.page.screen()
    word = random_word(rng)
    # vantrel takes lower case as digits; quorrel makes cells of it (a test below), so it is given capitals.
    program = session.page.evaluate("document.body.dataset.program")
    typed = f"{word:08x}" if program == "vantrel" else f"{word:08X}"
    session.page.evaluate(f"await maaConsole.picture.edit({name!r}, {typed!r})")
    edited = {**drawn[1], name: word}
    results, inner = step(**{k.lower(): v for k, v in edited.items()})
    picture = drawn_step(session)
    for n, value in results.items():
        assert picture[str(n)]["text"] == f"{value:08X}", n
    for n in (11, 12):
        assert picture[str(n)]["inner"] == inner_text(inner[n])
    assert session.page.evaluate("maaConsole.picture.edited")
    assert session.page.evaluate("!document.getElementById('picture-student').hidden")
    assert session.page.screen() == screen
    session.click("#picture-back")
    original, _ = step(**{k.lower(): v for k, v in drawn[1].items()})
    assert drawn_step(session)["12"]["text"] == f"{original[12]:08X}"
    assert not session.page.evaluate("maaConsole.picture.edited")


@pytest.mark.parametrize("name, bit", [("M", 0), ("M", 31), ("X", 17), ("W", 5)])
def test_a_flipped_bit_marks_on_every_box_how_many_bits_differ(steps, name, bit):
    session, drawn = steps
    session.show(0)
    session.page.evaluate(f"await maaConsole.picture.flip({name!r}, {bit})")
    flipped = {**drawn[0], name: drawn[0][name] ^ (1 << bit)}
    before, _ = step(**{k.lower(): v for k, v in drawn[0].items()})
    after, _ = step(**{k.lower(): v for k, v in flipped.items()})
    picture = drawn_step(session)
    for n in STEP_NUMBERS:
        assert picture[str(n)]["flipped"] == str(bin(before[n] ^ after[n]).count("1")), n
        assert picture[str(n)]["text"] == f"{before[n]:08X}"  # the step itself is shown as it was
    flipped_input = session.page.evaluate(f"document.querySelector('#picture [data-input={name}]').dataset.flipped")
    assert flipped_input == "1"
    session.click("#picture-flip-clear")
    assert session.page.evaluate("document.querySelectorAll('#picture [data-flipped]').length") == 0


def test_an_edited_prelude_is_computed_again(opened):
    rng = random.Random(5)
    typed = (random_word(rng), random_word(rng), rng.randrange(256))
    for program in PROGRAMS:
        session = Session(opened[0], opened[1], program, prelude_session(program, [typed]))
        new_j1 = random_word(rng)
        session.page.evaluate(f"await maaConsole.picture.edit('J1', {f'{new_j1:08X}'!r})")
        picture = session.show(0)["prelude"]
        words, inner = schedule(new_j1, typed[1], typed[2])
        for name, value in words.items():
            assert int(picture[name]["text"], 16) == value, (program, name)
        for name, kept in inner.items():
            assert picture[name]["inner"] == inner_text(kept), (program, name)


STANDARD = dict(A=0x02040801, B=0x00804021, C=0xBFEF7FDF, D=0x7DFEFBFF)


def message(j, k, blocks):
    """X and Y after each block and the coda's two steps, and Z."""
    j1, k1, p, _ = byt(j, k)
    words, _ = schedule(j1, k1, p)
    x, y, v, w = words["X0"], words["Y0"], words["V0"], words["W"]
    out = []
    for m in [*blocks, words["S"], words["T"]]:
        r, _ = step(x, y, v, w, m, **{c.lower(): value for c, value in STANDARD.items()})
        x, y, v = r[11], r[12], r[1]
        out.append((x, y))
    return out, x ^ y


@pytest.mark.parametrize("program", PROGRAMS)
@pytest.mark.parametrize("name, bit, block", [("J", 0, None), ("K", 31, None), ("M", 7, "1")])
def test_one_flipped_bit_is_plotted_through_table_5s_message(opened, program, name, bit, block):
    j, k, blocks = 0x00FF00FF, 0x00000000, [0x55555555, 0xAAAAAAAA]
    if program == "vantrel":
        lines = ["", "4", f"{j:08X}", f"{k:08X}", f"{blocks[0]:08X}", "", f"{blocks[1]:08X}", "1", "", "6"]
    else:
        lines = ["4", f"{j:08X}", f"{k:08X}", "", f"{blocks[0]:08X}", "", f"{blocks[1]:08X}", "1", "6"]
    session = Session(opened[0], opened[1], program, lines)
    session.show(0 if block is None else int(block))
    session.page.evaluate(f"await maaConsole.picture.flip({name!r}, {bit})")
    plotted = session.page.evaluate("[...document.querySelectorAll('#picture-plot .plot-column')]"
                                    ".map((g) => [g.dataset.block, g.dataset.word, Number(g.dataset.differs),"
                                    " g.querySelectorAll('.differs').length])")
    before, z = message(j, k, blocks)
    flipped_j, flipped_k = (j ^ (1 << bit), k) if name == "J" else (j, k ^ (1 << bit)) if name == "K" else (j, k)
    flipped_blocks = [b ^ (1 << bit) if name == "M" and str(i + 1) == block else b for i, b in enumerate(blocks)]
    after, flipped_z = message(flipped_j, flipped_k, flipped_blocks)
    expected = []
    for label, (x0, y0), (x1, y1) in zip(["1", "2", "S", "T"], before, after):
        expected += [[label, "X", bin(x0 ^ x1).count("1")], [label, "Y", bin(y0 ^ y1).count("1")]]
    expected.append(["T", "Z", bin(z ^ flipped_z).count("1")])
    assert [p[:3] for p in plotted] == expected
    assert all(p[2] == p[3] for p in plotted)  # the cells filled are the bits counted
    assert expected[-1][2] > 0  # one bit reaches the authenticator


def printed_value(program, name, hex_word):
    if program == "quorrel":
        return f"{name}=" + " ".join(hex_word[i:i + 2] for i in range(0, 8, 2))
    return f"{name}= " + (hex_word.lstrip("0") or "0")


def test_each_operation_marks_the_terminal_line_that_printed_it_and_back(steps):
    session, drawn = steps
    program = session.page.evaluate("location.pathname.split('/').pop().replace('.html', '')")
    printed_names = PRINTED_NAMES
    seen = set()
    for index, s in enumerate(drawn):
        session.show(index)
        results, _ = step(**{k.lower(): v for k, v in s.items()})
        rows = {}
        for n in STEP_NUMBERS:
            rows[n] = session.page.evaluate(f"maaConsole.picture.lines({n})")
            assert len(rows[n]) == 1, (index, n, rows[n])
            text = session.page.evaluate(f"maaConsole.terminal.buffer.active.getLine({rows[n][0]})"
                                         ".translateToString(true)")
            assert printed_value(program, printed_names[n - 1], f"{results[n]:08X}") in text, (index, n, text)
        # vantrel prints two values a line from operation 3 on; quorrel one.
        assert (rows[3] == rows[4]) == (program == "vantrel")
        assert not seen & {r for v in rows.values() for r in v}  # each step its own lines
        seen |= {r for v in rows.values() for r in v}
        if program == "vantrel":
            assert session.page.evaluate("maaConsole.picture.lines('Z')")
        # Lighting an operation selects its line; selecting a line lights its operation.
        for _ in range(9):
            session.click("#picture-next")
        selected = session.page.evaluate("maaConsole.terminal.getSelectionPosition()")
        assert selected and selected["start"]["y"] == rows[9][0]
        session.page.evaluate(f"maaConsole.terminal.select(0, {rows[6][0]}, 4)")
        assert session.page.evaluate("maaConsole.picture.operation") == ("5" if program == "vantrel" else "6")


def printed_word(program, value):
    """A word as the terminal prints it: vantrel without leading zeros,
    quorrel in four byte groups."""
    return " ".join(f"{value:08X}"[i:i + 2] for i in range(0, 8, 2)) if program == "quorrel" else f"{value:X}"


def printed_prelude(program, words, typed):
    """The prelude's lines as each program prints them, by the operation
    whose words each shows (the key's conditioning only where byt made J1,
    K1 and P)."""
    w = lambda name: printed_word(program, words[name])  # noqa: E731
    h_names = {"H0": "Hd" if program == "vantrel" else "HD"}
    lines = {h: [f"{h_names.get(h, h)}= {w(h)}" if program == "vantrel" else f"{h_names.get(h, h)}={w(h)}"]
             for h in ("H4", "H6", "H8", "H0", "H5", "H7", "H9")}
    for op, names in (("X0", ("X0", "Y0", "PAT_X0Y0")), ("V0", ("V0", "W", "PAT_V0W")), ("S", ("S", "T", "PAT_ST"))):
        shown = [(name.split("_")[0], w(name)) for name in names]
        lines[op] = (["  ".join(f"{name}= {value}" for name, value in shown)] if program == "vantrel"
                     else [f"{name}={value}" for name, value in shown])
    if program == "quorrel":
        lines["Q"] = [f"Q={w('Q')}"]
    if not typed:
        lines["byt"] = [f"P= {w('P')}"] if program == "vantrel" else \
            [f"PAT={w('P')}", f"J1={w('J1')}", f"K1={w('K1')}"]
    return lines


def message_session(program, test, j, k, blocks):
    """Test 4 on the blocks given, or test 5 showing X and Y for each of
    its repeated blocks (vantrel's display mode)."""
    if test == 5:
        return ["", "5", f"{j:08X}", f"{k:08X}", f"{blocks[0]:08X}", str(len(blocks)), "1", "", "", "6"]
    typed = [f"{b:08X}" for b in blocks]
    if program == "vantrel":
        return ["", "4", f"{j:08X}", f"{k:08X}", *sum(([b, ""] for b in typed), [])[:-1], "1", "", "6"]
    return ["4", f"{j:08X}", f"{k:08X}", "", *sum(([b, ""] for b in typed), [])[:-1], "1", "6"]


@pytest.mark.parametrize("program, test, blocks", [
    ("vantrel", 4, [0x11111111, 0x22222222, 0x11111111]),
    ("vantrel", 5, [0xC1A60A87] * 3),
    ("quorrel", 4, [0x11111111, 0x22222222, 0x11111111]),
])
def test_the_lines_of_a_message_and_its_prelude_are_the_rows_that_printed_them(opened, program, test, blocks):
    rng = random.Random(f"{program}{test}")
    j, k = random_word(rng), random_word(rng)
    session = Session(opened[0], opened[1], program, message_session(program, test, j, k, blocks))
    assert session.count == 1 + len(blocks) + 2  # the prelude, the blocks, S and T
    lines = lambda key: session.page.evaluate(f"maaConsole.picture.lines({key!r})")  # noqa: E731
    text = lambda row: session.page.evaluate(  # noqa: E731
        f"maaConsole.terminal.buffer.active.getLine({row}).translateToString(true).trimEnd()")
    session.show(0)
    j1, k1, p, _ = byt(j, k)
    words, _ = schedule(j1, k1, p)
    printed = printed_prelude(program, words, typed=False)
    keys = session.page.evaluate("[...new Set([...document.querySelectorAll('#picture [data-ops]')]"
                                 ".flatMap((e) => e.dataset.ops.split(' ')))]")
    assert set(printed) <= set(keys)
    prelude_rows = []
    for key in keys:
        rows = lines(key)
        assert [text(row) for row in rows] == printed.get(key, []), key
        prelude_rows += rows
    assert len(set(prelude_rows)) == len(prelude_rows)  # each line its own operation's
    last = max(prelude_rows)
    xy, z = message(j, k, blocks)
    for index, (x, y) in enumerate(xy, start=1):
        session.show(index)
        for n in range(1, 11):
            assert lines(n) == [], (index, n)  # a block prints only X and Y
        rows = lines(11) + lines(12)
        if program == "vantrel":
            assert lines(11) == lines(12) and [text(rows[0])] == [f"X= {x:X}  Y= {y:X}"], index
        else:
            assert [text(row) for row in rows] == [f"X={printed_word(program, x)}", f"Y={printed_word(program, y)}"]
            assert rows[1] == rows[0] + 1
        assert rows[0] > last, index  # each block its own line, after the one before
        last = rows[-1]
        z_rows = lines("Z")
        if index == len(xy):
            assert [text(row) for row in z_rows] == [f"Z= {z:X}" if program == "vantrel"
                                                     else f"Z={printed_word(program, z)}"]
        else:
            assert z_rows == [], index


@pytest.mark.parametrize("program", PROGRAMS)
def test_predict_mode_hides_what_byt_makes_of_the_key_until_it_is_reached(opened, program):
    j, k = 0x00FF1234, 0xFF000000
    session = Session(opened[0], opened[1], program, message_session(program, 4, j, k, [0x12345678]))
    session.show(0)
    key_words = "['J', 'K', 'J1', 'K1', 'P'].map((n) => document.querySelector(`#picture [data-prelude=${n}]`))" \
                ".map((e) => [e.textContent, e.hasAttribute('data-hidden')])"
    j1, k1, p, _ = byt(j, k)
    session.click("[data-control=predict]")
    try:
        assert session.page.evaluate(key_words) == [[f"{j:08X}", False], [f"{k:08X}", False]] + [["?", True]] * 3
        session.click("#picture-next")  # byt
        assert session.page.evaluate(key_words) == [[f"{w:08X}", False] for w in (j, k, j1, k1, p)]
        assert session.page.evaluate("document.querySelector('#picture [data-prelude=J1_2_MUL1]').textContent") == "?"
    finally:
        session.click("[data-control=predict]")


def test_a_typed_preludes_lines_are_the_rows_that_printed_them_and_a_row_lights_its_operation(preludes):
    session, typed = preludes
    program = session.page.evaluate("location.pathname.split('/').pop().replace('.html', '')")
    session.show(0)
    words, _ = schedule(*typed[0])
    printed = printed_prelude(program, words, typed=True)
    for key in ["byt", "J1_2", "K1_9", *PRELUDE_ORDER]:
        rows = session.page.evaluate(f"maaConsole.picture.lines({key!r})")
        assert [session.page.evaluate(f"maaConsole.terminal.buffer.active.getLine({row}).translateToString(true)"
                                      ".trimEnd()") for row in rows] == printed.get(key, []), key
    for key in ("H0", "V0"):
        row = session.page.evaluate(f"maaConsole.picture.lines({key!r})")[0]
        session.page.evaluate(f"maaConsole.terminal.select(0, {row}, 4)")
        assert session.page.evaluate("maaConsole.picture.operation") == key


def test_quorrel_shows_a_lower_case_word_as_the_cells_it_took(opened):
    words = dict(A="abcdef12", B="00804021", C="BFEF7FDF", D="7DFEFBFF", V="12345678", W="9ABCDEF0",
                 X="0F0F0F0F", Y="01020304", M="55555555")
    session = Session(opened[0], opened[1], "quorrel", ["3", *[words[k] for k in "ABCDVWXYM"], "6"])
    picture = session.show(0)
    assert picture["input"]["A"]["text"] == "2CB 2ED 30F 12"
    assert session.page.evaluate("!document.getElementById('picture-cells-note').hidden")
    text = session.page.evaluate("document.getElementById('picture-cells-note').textContent")
    assert "A as the cells 2CB 2ED 30F 12" in text and "lower-case" in text
    # Every result as the terminal printed it, the last X and Y of the screen.
    screen = session.page.screen().splitlines()
    printed = {line.split("=")[0]: line.split("=", 1)[1].strip() for line in screen if line[:2] in ("X=", "Y=")}
    # (a word of bytes the picture writes in eight digits, the screen in groups)
    assert picture["step"]["11"]["text"].replace(" ", "") == printed["X"].replace(" ", "")
    assert picture["step"]["12"]["text"].replace(" ", "") == printed["Y"].replace(" ", "")
    # A session of bytes only has no such note.
    plain = Session(opened[0], opened[1], "quorrel",
                    ["3", *[words[k] if k != "A" else "02040801" for k in "ABCDVWXYM"], "6"])
    plain.show(0)
    assert plain.page.evaluate("document.getElementById('picture-cells-note').hidden")


def test_a_double_click_on_an_input_opens_it_for_editing_and_enter_computes(steps):
    session, drawn = steps
    session.show(2)
    session.page.evaluate("document.querySelector('#picture [data-input=Y]').dispatchEvent("
                          "new MouseEvent('dblclick', {bubbles: true}))")
    assert session.page.evaluate("document.activeElement.name") == "Y"
    assert not session.page.evaluate("document.getElementById('picture-edit-form').hidden")
    session.page.evaluate("document.activeElement.value = '0'")
    session.page.key("\r")
    wait_until(lambda: session.page.evaluate("maaConsole.picture.edited"), 5, "the edited step")
    results, _ = step(**{k.lower(): v for k, v in {**drawn[2], "Y": 0}.items()})
    assert drawn_step(session)["4"]["text"] == f"{results[4]:08X}"
    session.click("#picture-back")


def lower_case_session(opened):
    """quorrel's test 3 twice: V typed in lower case (cells that are no
    bytes), then A too, every other word in capitals."""
    words = dict(A="02040801", B="00804021", C="BFEF7FDF", D="7DFEFBFF", V="abcdef12", W="9ABCDEF0",
                 X="0F0F0F0F", Y="01020304", M="55555555")
    both = {**words, "A": "abcdef12"}
    lines = ["3", *[words[k] for k in "ABCDVWXYM"], "3", *[both[k] for k in "ABCDVWXYM"], "6"]
    return Session(opened[0], opened[1], "quorrel", lines)


def test_quorrel_flips_and_edits_the_cells_it_took_from_lower_case(opened):
    session = lower_case_session(opened)
    first = session.show(0)
    assert first["input"]["V"]["text"] == "2CB 2ED 30F 12"
    # Flipping M changes neither cyc(V) nor E: they do not depend on M.
    session.page.evaluate("await maaConsole.picture.flip('M', 0)")
    flips = drawn_step(session)
    assert flips["1"]["flipped"] == "0" and flips["2"]["flipped"] == "0", flips
    assert flips["3"]["flipped"] == "1"  # X xor M: the one bit flipped
    session.click("#picture-flip-clear")
    # The edit form holds the cells quorrel took and computes them as they are.
    session.click("#picture-edit")
    assert session.page.evaluate("document.getElementById('picture-edit-V').value") == "2CB 2ED 30F 12"
    session.page.evaluate("document.getElementById('picture-edit-form').requestSubmit()")
    wait_until(lambda: session.page.evaluate("maaConsole.picture.edited"), 5, "the step computed again")
    again = session.show(0)
    assert {n: v["text"] for n, v in again["step"].items()} == {n: v["text"] for n, v in first["step"].items()}
    # A typed in lower case in the form is taken as quorrel took it in the
    # session's second step.
    session.page.evaluate("document.getElementById('picture-edit-A').value = 'abcdef12'")
    session.page.evaluate("document.getElementById('picture-edit-form').requestSubmit()")
    wait_until(lambda: session.page.evaluate("document.querySelector('#picture [data-input=A]').textContent")
               == "2CB 2ED 30F 12", 5, "A as cells")
    typed = session.page.evaluate("""(() => {
      const now = Object.fromEntries([...document.querySelectorAll('#picture [data-step]')]
        .map((e) => [e.dataset.step, e.textContent]));
      const s = document.getElementById('picture-slider'); s.value = 1; s.dispatchEvent(new Event('input'));
      const second = Object.fromEntries([...document.querySelectorAll('#picture [data-step]')]
        .map((e) => [e.dataset.step, e.textContent]));
      return [now, second];
    })()""")
    assert typed[0] == typed[1]
    session.click("#picture-edit")


# Every error the page does not catch, and every rejection it leaves alone.
WATCH_ERRORS = """
window.uncaught = [];
window.addEventListener('error', (e) => window.uncaught.push(String(e.message)));
window.addEventListener('unhandledrejection', (e) => window.uncaught.push(String(e.reason)));
0"""


@pytest.mark.parametrize("program, text, taken", [
    ("vantrel", "", None),
    ("vantrel", "12 34", None),
    ("vantrel", "G", None),
    ("vantrel", "123456789", "23456789"),
    ("vantrel", "ab", "000000AB"),
    ("quorrel", "", None),
    ("quorrel", "xyz", None),
    ("quorrel", "123456789", "12345678"),
    ("quorrel", "abcdef12", "2CB 2ED 30F 12"),
])
def test_an_edit_field_refuses_what_is_no_word_beside_it_and_takes_words_as_the_program_does(
        opened, program, text, taken):
    rng = random.Random(33)
    drawn = [dict(zip("XYVWMABCD", (random_word(rng) for _ in range(9))))]
    session = Session(opened[0], opened[1], program, step_session(program, drawn))
    session.show(0)
    session.page.evaluate(WATCH_ERRORS)
    session.click("#picture-edit")
    session.page.evaluate(f"document.getElementById('picture-edit-X').value = {text!r}")
    session.page.evaluate("document.getElementById('picture-edit-form').requestSubmit()")
    note = "document.getElementById('picture-edit-X-note')"
    if taken is None:
        time.sleep(0.3)
        assert session.page.evaluate(f"!{note}.hidden && {note}.textContent")
        field = "document.getElementById('picture-edit-X')"
        assert session.page.evaluate(f"{field}.getAttribute('aria-invalid')") == "true"
        assert session.page.evaluate("document.activeElement.id") == "picture-edit-X"
        assert not session.page.evaluate("maaConsole.picture.edited")
    else:
        wait_until(lambda: session.page.evaluate("maaConsole.picture.edited"), 5, "the step computed again")
        assert session.page.evaluate("document.querySelector('#picture [data-input=X]').textContent") == taken
        assert session.page.evaluate(f"{note}.hidden")
        if program == "vantrel":
            results, _ = step(**{k.lower(): v for k, v in {**drawn[0], "X": int(taken, 16)}.items()})
            assert drawn_step(session)["3"]["text"] == f"{results[3]:08X}"
    assert session.page.evaluate("window.uncaught") == []


def test_quorrel_computes_a_typed_prelude_again_on_the_cells_it_took(opened):
    session = Session(opened[0], opened[1], "quorrel", ["2", "abcdef12", "00000001", "3", "6"])
    first = session.show(0)["prelude"]
    assert first["J1"]["text"] == "2CB 2ED 30F 12"
    session.click("#picture-edit")
    assert session.page.evaluate("document.getElementById('picture-edit-J1').value") == "2CB 2ED 30F 12"
    session.page.evaluate("document.getElementById('picture-edit-form').requestSubmit()")
    wait_until(lambda: session.page.evaluate("maaConsole.picture.edited"), 5, "the prelude computed again")
    again = session.show(0)["prelude"]
    assert {k: v["text"] for k, v in again.items()} == {k: v["text"] for k, v in first.items()}
    session.click("#picture-edit")
