"""The page now against the previous release, side by side in one run: each
program's first prompt in a cold headless Chromium, and a replay of a 1 MB
session file (Table 4's session again and again, then Quit) in vantrel.
The release's site is built from the source tree's history by
web/bench/release_site.py (ctest's web_bench_release_site, before this
test), given here as --release-site. The two sites are timed in turns,
each round in the other order, so that a slower moment of the machine
falls on both; each figure is the median of its runs, printed with the
ratio now / release.

A test fails when a page does not reach its prompt or the replay does not
end with the program's Quit, and when the page now takes more than twice
the release's time: two medians of runs taken in turns differ by a third at
most when nothing has changed (measured under the load of a parallel build),
so a factor of two is a fault of the page and never noise."""
import statistics
import time

import pytest

from bench_test import first_prompt_ms
from chromium import Browser
from program_page import ProgramPage, long_session, replay
from serve import serve

PROGRAMS = ("vantrel", "quorrel")
PROMPT_ROUNDS = 7
REPLAY_ROUNDS = 3
REPLAY_BYTES = 1_000_000
MAX_RATIO = 2.0


@pytest.fixture(scope="module")
def sites(pytestconfig, site, site_url):
    """{"release": (folder, url, its name), "now": ...}: the release's site
    served beside this build's."""
    release = pytestconfig.getoption("release_site")
    if not (release / "vantrel.html").is_file():
        pytest.fail(f"the previous release's site is not in {release}: web/bench/release_site.py builds it "
                    "(ctest --preset web -L bench runs it first)", pytrace=False)
    # release.txt, beside the link to the site: "VERSION DATE COMMIT".
    version, _, commit = (release.parent / "release.txt").read_text().split()
    server, url = serve(release)
    yield {"release": (release, url, f"release {version} ({commit[:12]})"), "now": (site, site_url, "now")}
    server.shutdown()


def in_turns(rounds):
    """The order of the two sites in each round: the release first, then
    this build first, and so on."""
    return [("release", "now") if n % 2 == 0 else ("now", "release") for n in range(rounds)]


@pytest.fixture(scope="module")
def say_side_by_side(say):
    def line(what, unit, figures, names):
        release, now = (statistics.median(figures[k]) for k in ("release", "now"))
        runs = "; ".join(f"{k}: " + ", ".join(f"{v:.0f}" if unit == "ms" else f"{v:.2f}" for v in figures[k])
                         for k in ("release", "now"))
        shown = (lambda v: f"{v:.0f} ms") if unit == "ms" else (lambda v: f"{v:.2f} s")
        say(f"{what}: {names['release']} {shown(release)}, now {shown(now)}: now / release {now / release:.2f} "
            f"(medians; runs {runs})")
        return now / release
    return line


def test_first_prompt_against_the_release(sites, say_side_by_side):
    names = {k: v[2] for k, v in sites.items()}
    ratios = {}
    figures = {program: {"release": [], "now": []} for program in PROGRAMS}
    for order in in_turns(PROMPT_ROUNDS):
        for which in order:
            for program in PROGRAMS:
                ms, _ = first_prompt_ms(sites[which][1], program)
                figures[program][which].append(ms)
    for program in PROGRAMS:
        ratios[program] = say_side_by_side(f"{program}: first prompt", "ms", figures[program], names)
    slow = {p: r for p, r in ratios.items() if r > MAX_RATIO}
    assert not slow, f"the first prompt takes more than {MAX_RATIO} times the release's: {slow}"


def replay_seconds(browser, url, path_text):
    """Replays the session as a file chosen in vantrel's page: the time from
    the choice to the program's end, and its exit status."""
    page = ProgramPage(browser, url + "vantrel.html")
    try:
        page.call("Page.bringToFront")
        start = time.monotonic()
        replay(page, path_text)
        status = page.wait_for_end(timeout=120)
        return time.monotonic() - start, status
    finally:
        page.call("Page.close")


def test_replay_against_the_release(sites, site, say_side_by_side):
    session = long_session((site / "examples" / "vantrel" / "table4.txt").read_text(), REPLAY_BYTES)
    figures = {"release": [], "now": []}
    with Browser() as browser:
        for order in in_turns(REPLAY_ROUNDS):
            for which in order:
                seconds, status = replay_seconds(browser, sites[which][1], session)
                assert status == 0, f"the replay in {sites[which][2]} ended with status {status}, not Quit's 0"
                figures[which].append(seconds)
    ratio = say_side_by_side(f"vantrel: replay of {len(session):,} bytes", "s", figures,
                             {k: v[2] for k, v in sites.items()})
    assert ratio <= MAX_RATIO, f"the replay takes {ratio:.2f} times the release's"
