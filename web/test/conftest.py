"""What the browser tests share: the folders they read (each a command-line
option, by default where the source tree and the preset web put them), the
site served on 127.0.0.1 and one headless Chromium for the session."""
import pathlib

import pytest

from chromium import Browser
from serve import serve

SOURCE = pathlib.Path(__file__).resolve().parents[2]
BUILD = SOURCE / "build" / "web"
PROGRAMS = ("vantrel", "quorrel")


def pytest_addoption(parser):
    group = parser.getgroup("maa web", "the web edition's tests")
    group.addoption("--site", type=pathlib.Path, default=BUILD / "site", help="the site built by tools/web --build")
    group.addoption("--test-site", type=pathlib.Path, default=BUILD / "test-site",
                    help="the site with the bridge probe (the preset web builds it)")
    group.addoption("--program", action="append", choices=PROGRAMS,
                    help="the program whose transcripts are typed (again for both; both by default)")
    for program in PROGRAMS:
        group.addoption(f"--{program}-transcripts", type=pathlib.Path,
                        default=SOURCE / program / "test" / "transcripts", help=f"{program}'s transcripts")
    group.addoption("--examples", type=pathlib.Path, default=SOURCE / "examples", help="the example sessions")
    group.addoption("--conformance", type=pathlib.Path, default=SOURCE / "conformance",
                    help="the published tables as .vec records")
    group.addoption("--screenshots", type=pathlib.Path, default=BUILD / "screenshots",
                    help="where the picture's screenshots are written")
    group.addoption("--native-bench", type=pathlib.Path, default=SOURCE / "build" / "default" / "bench" / "maa_bench",
                    help="the native benchmark that the page's step is compared with")
    group.addoption("--release-site", type=pathlib.Path, default=BUILD / "release" / "site",
                    help="the previous release's site, which web/bench/release_site.py builds")


def served(folder):
    if not (folder / "index.html").is_file():
        pytest.fail(f"no site in {folder}: tools/web --build makes it", pytrace=False)
    server, url = serve(folder)
    return server, url


@pytest.fixture(scope="session")
def site(pytestconfig):
    return pytestconfig.getoption("site")


@pytest.fixture(scope="session")
def site_url(site):
    server, url = served(site)
    yield url
    server.shutdown()


@pytest.fixture(scope="session")
def test_site_url(pytestconfig):
    server, url = served(pytestconfig.getoption("test_site"))
    yield url
    server.shutdown()


@pytest.fixture(scope="session")
def browser():
    with Browser() as chromium:
        yield chromium


@pytest.fixture(scope="session")
def examples(pytestconfig):
    return pytestconfig.getoption("examples")


@pytest.fixture(scope="session")
def conformance(pytestconfig):
    return pytestconfig.getoption("conformance")


@pytest.fixture(scope="session")
def say(pytestconfig):
    """Prints a line on the terminal as the tests run, past pytest's capture:
    the figures a test measures."""
    reporter = pytestconfig.pluginmanager.get_plugin("terminalreporter")
    capture = pytestconfig.pluginmanager.get_plugin("capturemanager")

    def line(text):
        with capture.global_and_fixture_disabled():
            reporter.write_line(text)
    return line


@pytest.fixture(scope="module")
def opened(browser, site_url):
    """The browser and the site's address that every session of a module opens."""
    return browser, site_url
