"""Predict mode as a class uses it, in headless Chromium: on random steps
and preludes of both programs no word the picture still hides can be read
in the page's text, the accessibility tree (the terminal's rows and the
screen reader's session log too), an attribute, or the terminal; the
student's answer for the next "?" is checked against the word computed
here independently and names the bits that differ; an exercise drawn from a
seed (#exercise=SEED) is the same on every opening, another seed gives
other words, and every word of it is the independent computation's."""
import random

import pytest

from chromium import wait_until
from program_page import ProgramPage
from teaching_test import (MASK, PRELUDE_ORDER, PROGRAMS, Session, byt, prelude_operation, prelude_session,
                           random_word, schedule, step, step_session)
from value_table import STEP_NUMBERS

# Every text a script or an assistive technology can read off the page:
# the page's rendered text, each element's attributes (title, aria-label,
# data-…), and the accessibility tree's names and values.
PAGE_TEXT = """(() => {
  const attributes = [...document.querySelectorAll('*')]
    .flatMap((e) => [...e.attributes].map((a) => a.value)).join('\\n');
  return { text: document.body.innerText, attributes };
})()"""


def tree_text(page):
    nodes = page.call("Accessibility.getFullAXTree")["nodes"]
    said = []
    for node in nodes:
        if node.get("ignored"):
            continue
        for field in ("name", "value", "description"):
            said.append(str(node.get(field, {}).get("value", "")))
    return "\n".join(said)


def terminal_rows(page, keys):
    """The text of the terminal's rows that printed the words of these
    operations, as the program marked them."""
    return page.evaluate("""((keys) => keys.flatMap((k) => maaConsole.picture.lines(k)).map((row) =>
        maaConsole.terminal.buffer.active.getLine(row).translateToString(true).trim()).filter(Boolean))(%r)""" % keys)


def assert_nothing_hidden_readable(page, hidden_words, shown_words, hidden_keys):
    """No hidden word (one no shown word equals) in the page's text, its
    attributes or its accessibility tree; no terminal row that printed one
    on the screen or in the tree."""
    secret = {f"{w:08X}" for w in hidden_words} - {f"{w:08X}" for w in shown_words}
    readable = page.evaluate(PAGE_TEXT)
    tree = tree_text(page)
    for word in secret:
        assert word not in readable["text"], word
        assert word not in readable["attributes"], word
        assert word not in tree, word
    rows = terminal_rows(page, hidden_keys)
    if rows:
        assert page.evaluate("document.getElementById('terminal').getClientRects().length") == 0
    for row in rows:
        assert row not in readable["text"], row
        assert row not in tree, row


def next_times(page, n):
    for _ in range(n):
        page.evaluate("document.getElementById('picture-next').click()")


@pytest.fixture(scope="module", params=PROGRAMS)
def steps(opened, request):
    rng = random.Random(3107 + PROGRAMS.index(request.param))
    drawn = [dict(zip("XYVWMABCD", (random_word(rng) for _ in range(9)))) for _ in range(2)]
    return Session(opened[0], opened[1], request.param, step_session(request.param, drawn)), drawn, rng


def test_predict_hides_every_word_not_yet_reached_of_random_steps(steps):
    session, drawn, rng = steps
    page = session.page
    page.evaluate("document.getElementById('screen-reader').click()")  # the session log in the tree too
    try:
        for index, words in enumerate(drawn):
            results, inner = step(**{k.lower(): v for k, v in words.items()})
            # Every operation reached for the first step (each explanation then shown), some for the rest.
            for reached in range(13) if index == 0 else sorted({0, rng.randrange(1, 12), 12}):
                session.show(index)
                page.evaluate("maaConsole.terminal.focus()")
                page.evaluate("document.querySelector('[data-control=predict]').click()")
                # The terminal folded away under the focus: the focus is in the answer field.
                assert page.evaluate("document.activeElement.id") == "picture-answer-word"
                try:
                    next_times(page, reached)
                    hidden = [v for n, v in results.items() if n > reached] + [results[11] ^ results[12]]
                    shown = list(words.values()) + [v for n, v in results.items() if n <= reached]
                    shown += [w for n in (11, 12) if n <= reached for w in inner[n].values()]
                    keys = [str(n) for n in STEP_NUMBERS if n > reached] + ["Z"]
                    assert_nothing_hidden_readable(page, hidden, shown, keys)
                    names = page.evaluate("[...document.querySelectorAll('#picture svg .op[data-op]')]"
                                          ".map((n) => n.getAttribute('aria-label'))")
                    assert all(name.endswith(", ?") == (int(name.split()[1][:-1]) > reached)
                               for name in names if name.split()[1][:-1].isdigit()), names
                finally:
                    page.evaluate("document.querySelector('[data-control=predict]').click()")
            # With predict off the terminal is back, with every row.
            assert page.evaluate("document.getElementById('terminal').getClientRects().length") > 0
    finally:
        page.evaluate("document.getElementById('screen-reader').click()")


@pytest.mark.parametrize("program", PROGRAMS)
def test_predict_hides_every_prelude_word_not_yet_reached(opened, program):
    rng = random.Random(977 + PROGRAMS.index(program))
    typed = (random_word(rng), random_word(rng), rng.randrange(256))
    session = Session(opened[0], opened[1], program, prelude_session(program, [typed]))
    words, inner = schedule(*typed)
    page = session.page
    for reached in range(len(PRELUDE_ORDER)):
        session.show(0)
        page.evaluate("document.querySelector('[data-control=predict]').click()")
        try:
            next_times(page, reached)
            done = set(PRELUDE_ORDER[:reached])
            hidden = [w for name, w in words.items() if prelude_operation(name) not in done | {None}]
            shown = [w for name, w in words.items() if prelude_operation(name) in done | {None}]
            # The inner words the explanation of the operation lit writes out.
            shown += [w for name, fields in inner.items() if prelude_operation(name) in done
                      for w in fields.values() if isinstance(w, int)]
            assert_nothing_hidden_readable(page, hidden, shown, PRELUDE_ORDER[reached:])
        finally:
            page.evaluate("document.querySelector('[data-control=predict]').click()")


def test_an_answer_is_right_for_the_true_word_and_names_the_bits_that_differ(steps):
    session, drawn, rng = steps
    page = session.page
    results, _ = step(**{k.lower(): v for k, v in drawn[1].items()})
    session.show(1)
    page.evaluate("document.querySelector('[data-control=predict]').click()")
    try:
        before = page.evaluate("maaConsole.picture.answers")
        for reached in range(12):
            truth = results[reached + 1]
            bits = sorted(rng.sample(range(32), rng.randrange(1, 5)))
            wrong = truth ^ sum(1 << b for b in bits)
            said = page.evaluate(f"maaConsole.picture.answer('{wrong:08X}')")
            assert said == {"right": False, "differing": bits}, reached
            assert page.evaluate("maaConsole.picture.operation") == (str(reached) if reached else None)
            note = page.evaluate("document.getElementById('picture-answer-note').textContent")
            assert f"{len(bits)} bit" in note and str(bits[-1]) in note
            # The right word, typed in the form as a student does (lower case for vantrel), reveals it.
            typed = f"{truth:08X}" if session.page.evaluate("location.pathname").endswith("quorrel.html") \
                else f"{truth:x}"
            page.evaluate("""((text) => { const f = document.querySelector('[data-control=answer]'); f.value = text;
                f.form.requestSubmit(); })(%r)""" % typed)
            assert page.evaluate("maaConsole.picture.operation") == str(reached + 1)
            assert "Right" in page.evaluate("document.getElementById('picture-answer-note').textContent")
        after = page.evaluate("maaConsole.picture.answers")
        assert after == {"right": before["right"] + 12, "answered": before["answered"] + 12}
        assert f"Right answers: {after['right']} of {after['answered']}" in page.evaluate(
            "document.getElementById('picture-answer-count').textContent")
        # Reveal shows Z (where the step forms it) without an answer; it is not counted right.
        if page.evaluate("Boolean(document.querySelector('#picture [data-output=Z]'))"):
            page.evaluate("document.querySelector('[data-control=reveal]').click()")
            assert page.evaluate("maaConsole.picture.operation") == "Z"
            assert page.evaluate("maaConsole.picture.answers") == after
        assert page.evaluate("document.getElementById('picture-answer').hidden") is True
    finally:
        page.evaluate("document.querySelector('[data-control=predict]').click()")


def test_a_new_exercise_after_the_session_ended_joins_its_entries(steps):
    session, drawn, _ = steps
    page = session.page
    assert page.evaluate("maaConsole.status") is not None  # the program has ended
    page.evaluate("document.querySelector('[data-control=exercise-prelude]').click()")
    wait_until(lambda: page.evaluate("maaConsole.picture.exercise && maaConsole.picture.kind") == "prelude", 10,
               "the exercise")
    assert page.evaluate("[maaConsole.picture.count, maaConsole.picture.index]") == [len(drawn) + 1, len(drawn)]
    assert "kind=prelude" in page.evaluate("location.hash")
    # The session's steps are still there, as they were.
    session.show(0)
    assert page.evaluate("maaConsole.picture.exercise") is None


def splitmix32(seed):
    """The exercise's generator, written again here."""
    state = seed & MASK
    while True:
        state = (state + 0x9E3779B9) & MASK
        z = ((state ^ (state >> 16)) * 0x85EBCA6B) & MASK
        z = ((z ^ (z >> 13)) * 0xC2B2AE35) & MASK
        yield z ^ (z >> 16)


def exercise_page(opened, program, seed, kind="step"):
    browser, url = opened
    page = ProgramPage(browser, url + f"{program}.html#exercise={seed}" + ("&kind=prelude" if kind != "step" else ""))
    wait_until(lambda: page.evaluate("(maaConsole.picture && maaConsole.picture.exercise || {}).seed") == seed,
               20, "the exercise")
    assert page.evaluate("maaConsole.picture.predict") is True
    assert f"Exercise {seed}" in page.evaluate("document.getElementById('picture-entry').textContent")
    page.evaluate("document.querySelector('[data-control=predict]').click()")  # to read every word
    return page, page.evaluate("""Object.fromEntries([...document.querySelectorAll('#picture .value')]
        .filter((e) => e.dataset.input || e.dataset.step || e.dataset.output || e.dataset.prelude)
        .map((e) => [e.dataset.input || e.dataset.step || e.dataset.output || e.dataset.prelude, e.dataset.hex]))""")


@pytest.mark.parametrize("program", PROGRAMS)
def test_an_exercise_from_a_seed_is_the_same_each_time_and_computed_right(opened, program):
    seed = 12345 + PROGRAMS.index(program)
    first_page, first = exercise_page(opened, program, seed)
    _, again = exercise_page(opened, program, seed)
    _, other = exercise_page(opened, program, seed + 1000)
    assert first == again
    assert {k: first[k] for k in "XYVWM"} != {k: other[k] for k in "XYVWM"}
    drawn = dict(zip("XYVWM", splitmix32(seed)))
    drawn.update(A=0x02040801, B=0x00804021, C=0xBFEF7FDF, D=0x7DFEFBFF)
    for name, word in drawn.items():
        assert first[name] == f"{word:08X}", name
    results, _ = step(**{k.lower(): v for k, v in drawn.items()})
    for n, word in results.items():
        assert first[str(n)] == f"{word:08X}", n
    assert first["Z"] == f"{results[11] ^ results[12]:08X}"  # Z = X xor Y of the step's products
    # Its link, stepped on to operation 3, reopens the same exercise there.
    next_times(first_page, 3)
    link = first_page.evaluate("location.href")
    assert "exercise=%d" % seed in link and "op=3" in link
    reopened = ProgramPage(opened[0], link)
    wait_until(lambda: reopened.evaluate("maaConsole.picture && maaConsole.picture.operation") == "3", 20, "op 3")
    assert reopened.evaluate("[maaConsole.picture.exercise.seed, maaConsole.picture.predict]") == [seed, True]
    assert reopened.evaluate("document.querySelector('#picture [data-step=\"4\"]').textContent") == "?"
    # New exercise draws another seed, shows it and puts it in the link.
    reopened.evaluate("document.querySelector('[data-control=exercise]').click()")
    fresh = wait_until(lambda: (s := reopened.evaluate("maaConsole.picture.exercise.seed")) != seed and s, 20,
                       "a new exercise")
    assert reopened.evaluate("document.getElementById('picture-exercise-seed').textContent") == f"Seed {fresh}"
    assert f"exercise={fresh}" in reopened.evaluate("location.hash")
    assert reopened.evaluate("[maaConsole.picture.count, maaConsole.picture.index, maaConsole.picture.operation]") \
        == [2, 1, None]


@pytest.mark.parametrize("program", PROGRAMS)
def test_a_prelude_exercise_from_a_seed_is_computed_right(opened, program):
    seed = 777 + PROGRAMS.index(program)
    page, first = exercise_page(opened, program, seed, "prelude")
    _, other = exercise_page(opened, program, seed + 1, "prelude")
    j, k = [w for w, _ in zip(splitmix32(seed), range(2))]
    assert (first["J"], first["K"]) == (f"{j:08X}", f"{k:08X}")
    assert (other["J"], other["K"]) != (first["J"], first["K"])
    j1, k1, p, _ = byt(j, k)
    words, _ = schedule(j1, k1, p)
    for name, word in words.items():
        if name in first:
            assert first[name] == f"{word:08X}", name
    assert {"J1", "K1", "P", "H5", "X0", "S", "T"} <= set(first)
    assert "kind=prelude" in page.evaluate("location.hash")
