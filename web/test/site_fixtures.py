"""Fixtures for the page's pytest tests: the site (its folder in MAA_SITE)
served on 127.0.0.1 and one headless Chromium for a module's tests."""
import os
import pathlib

import pytest

from chromium import Browser
from serve import serve


def site_folder():
    folder = os.environ.get("MAA_SITE")
    if not folder:
        raise RuntimeError("MAA_SITE names the site's folder (build/web/site)")
    return pathlib.Path(folder)


@pytest.fixture(scope="module")
def site_url():
    server, url = serve(site_folder())
    yield url
    server.shutdown()


@pytest.fixture(scope="module")
def browser():
    with Browser() as chromium:
        yield chromium
