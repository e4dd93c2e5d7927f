"""The tables of cases that a reader here and its twin in C++ are both held
to (testsupport/cases/NAME.json, whose "about" tells each form)."""
import json
import pathlib

import pytest

ROOT = pathlib.Path(__file__).resolve().parents[2]


def table(name):
    """The table testsupport/cases/NAME.json."""
    return json.loads((ROOT / "testsupport" / "cases" / f"{name}.json").read_text(encoding="utf-8"))


def parametrized(table, group):
    """A test run on each case of a group of the table, named by its "what"."""
    return pytest.mark.parametrize("case", table[group], ids=[c["what"] for c in table[group]])
