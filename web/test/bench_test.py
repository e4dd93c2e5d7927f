"""The web edition's figures, each against its goal:
  - mainloop2 on the benchmark page against the native benchmark's
    BM_mainloop2, run now: at most 1.5 times the native time a step;
  - each program's page, loaded in a cold headless Chromium, waits for its
    first reply within 0.5 s of the navigation's start;
  - the bytes each program's page ships (every file it loads, the terminal
    and the program included), compressed with gzip -9: at most 400 KB.
Each figure is printed as it is measured. Every test here is skipped when
the native benchmark (--native-bench) is not built."""
import gzip
import json
import subprocess
import urllib.parse

import pytest

from chromium import Browser, wait_until

MAX_RATIO = 1.5
MAX_FIRST_PROMPT_MS = 500
MAX_COMPRESSED = 400 * 1024
PROGRAMS = ("vantrel", "quorrel")

WATCH_FIRST_PROMPT = """
const watch = setInterval(() => {
  if (window.maaConsole && maaConsole.waiting) {
    window.firstPromptAt = performance.now();
    clearInterval(watch);
  }
}, 1);
"""

UNITS_NS = {"ns": 1, "us": 1e3, "ms": 1e6, "s": 1e9}


@pytest.fixture(scope="module", autouse=True)
def native_benchmark(pytestconfig):
    benchmark = pytestconfig.getoption("native_bench")
    if not benchmark.exists():
        pytest.skip(f"the native benchmark {benchmark} is not built (tools/test or tools/bench builds it)")
    return benchmark


def native_ns(benchmark):
    run = subprocess.run([str(benchmark), "--benchmark_filter=^BM_mainloop2$", "--benchmark_format=json",
                          "--benchmark_min_time=0.3"], capture_output=True, text=True, check=True)
    case = next(b for b in json.loads(run.stdout)["benchmarks"] if b["name"] == "BM_mainloop2")
    return case["real_time"] * UNITS_NS[case["time_unit"]]


def page_ns(url):
    with Browser() as browser:
        session = browser.new_page()
        browser.call("Page.navigate", {"url": url + "bench.html"}, session)

        def figures():
            reply = browser.call("Runtime.evaluate", {"expression": "window.maaBench", "returnByValue": True},
                                 session)
            return reply["result"].get("value")
        return wait_until(figures, 60, "the benchmark page")["nsPerBlock"]


def first_prompt_ms(url, program):
    """Loads the page in a cold browser; the time from the navigation's start
    to the program's first read, and the paths of what the page loaded."""
    with Browser() as browser:
        session = browser.new_page()
        browser.call("Page.enable", {}, session)  # without it the script below is not run
        browser.call("Page.addScriptToEvaluateOnNewDocument", {"source": WATCH_FIRST_PROMPT}, session)
        browser.call("Page.navigate", {"url": url + f"{program}.html"}, session)

        def at():
            reply = browser.call("Runtime.evaluate", {"expression": "window.firstPromptAt", "returnByValue": True},
                                 session)
            return reply["result"].get("value")
        ms = wait_until(at, 20, f"the first prompt of {program}")
        loaded = browser.call("Runtime.evaluate", {
            "expression": "performance.getEntriesByType('resource').map((e) => e.name)",
            "returnByValue": True}, session)["result"]["value"]
        return ms, [urllib.parse.urlparse(name).path.lstrip("/") for name in loaded]


def shipped(site, files):
    """The files the site holds, each once: a file it lacks (the optional
    picture.js, a favicon) ships nothing."""
    return sorted({name for name in files if (site / name).is_file()})


def compressed_bytes(site, files):
    return sum(len(gzip.compress((site / name).read_bytes(), 9)) for name in files)


@pytest.fixture(scope="module")
def cold_loads(site, site_url, say):
    """cold_loads(program): the first prompt's time and the compressed bytes
    of its page, measured once for the module and printed."""
    measured = {}

    def load(program):
        if program not in measured:
            ms, loaded = first_prompt_ms(site_url, program)
            # The worker's own loads are not among the page's: the worker
            # script, the program and its WebAssembly.
            files = shipped(site, [f"{program}.html", *loaded, "program_worker.js", f"{program}.js",
                                   f"{program}.wasm"])
            size = compressed_bytes(site, files)
            say(f"{program}: first prompt {ms:.0f} ms after the navigation's start; "
                f"{size} bytes compressed in {len(files)} files")
            measured[program] = ms, size
        return measured[program]
    return load


def test_mainloop2_in_the_page(native_benchmark, site_url, say):
    native = native_ns(native_benchmark)
    page = page_ns(site_url)
    ratio = page / native
    say(f"mainloop2: {page:.2f} ns a step in the page, {native:.2f} ns native: {ratio:.2f} times")
    assert ratio <= MAX_RATIO, f"mainloop2 in the page takes {ratio:.2f} times the native time"


@pytest.mark.parametrize("program", PROGRAMS)
def test_first_prompt(cold_loads, program):
    ms, _ = cold_loads(program)
    assert ms <= MAX_FIRST_PROMPT_MS, f"{program}: the first prompt came after {ms:.0f} ms"


@pytest.mark.parametrize("program", PROGRAMS)
def test_shipped_bytes(cold_loads, program):
    _, size = cold_loads(program)
    assert size <= MAX_COMPRESSED, f"{program}: the page ships {size} bytes compressed"
