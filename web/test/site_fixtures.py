"""The site's folder for helpers that read its files outside a fixture: the
one that conftest.py's --site option names."""
import os
import pathlib


def site_folder():
    return pathlib.Path(os.environ["MAA_SITE"])
