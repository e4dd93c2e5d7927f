"""The site with no network after a first visit (its service worker and
cache), and the word a page gives when it is opened as a file."""
import re

from chromium import Browser, wait_until
from program_page import ProgramPage, without_clock_figures
from serve import serve

KEPT = """await (async () => {
  const names = await caches.keys();
  if (names.length !== 1) return null;
  const kept = await (await caches.open(names[0])).keys();
  return { name: names[0], count: kept.length };
})()"""


def test_after_a_first_visit_every_example_replays_with_no_network(site):
    listed = re.findall(r"^  '\./([^']+)',?$", (site / "service_worker.js").read_text(), re.M)
    assert "quorrel.wasm" in listed and "examples/quorrel/table3.txt" in listed
    server, url = serve(site)
    with Browser() as browser:
        first = ProgramPage(browser, url + "vantrel.html")
        kept = wait_until(lambda: first.evaluate("navigator.serviceWorker.controller !== null")
                          and (k := first.evaluate(KEPT)) and k["count"] == len(listed) and k, 20, "the cache")
        assert re.fullmatch(r"maa-console-[0-9.]+-[0-9a-f]{12}", kept["name"])
        server.shutdown()
        server.server_close()
        page = ProgramPage(browser, url + "quorrel.html")  # never opened while the network was there
        page.evaluate("(() => { const list = document.getElementById('example');"
                      " list.value = list.options[3].value; list.dispatchEvent(new Event('change')); })()")
        assert page.wait_for_end(timeout=20) == 0
        expected = (site / "examples" / "quorrel" / "table3.screen").read_text()
        assert without_clock_figures(page.screen()) == without_clock_figures(expected)


def test_a_page_opened_as_a_file_says_why_it_cannot_run(site):
    with Browser() as browser:
        for name in ("vantrel.html", "index.html"):
            session = browser.new_page()
            browser.call("Runtime.enable", None, session)
            browser.call("Page.navigate", {"url": (site / name).resolve().as_uri()}, session)

            def note():
                result = browser.call("Runtime.evaluate", {
                    "expression": "(() => { const n = document.getElementById('file-note');"
                                  " return n && !n.hidden && n.offsetHeight > 0 && n.textContent; })()",
                    "returnByValue": True}, session)
                return result["result"].get("value")
            said = wait_until(note, 10, f"the note in {name}")
            assert "file://" in said and "http" in said
