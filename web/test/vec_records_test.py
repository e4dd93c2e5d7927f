"""The .vec reader held to the table of cases that the C++ reader is held
to too (testsupport/cases/vec_records.json, whose "about" tells its form),
on each text and on a file that holds it; its messages in full; and every
file of conformance/."""
import pathlib
import re

import pytest

import shared_cases
from vec_records import VecError, parse_records, read_records

ROOT = pathlib.Path(__file__).resolve().parents[2]
CONFORMANCE = ROOT / "conformance"
TABLE = shared_cases.table("vec_records")

# What the reader's message says for each kind of fault of the table.
FAULTS = {
    "not a field": "not a field NAME = VALUE",
    "given twice": "is given twice",
}


def cases(group):
    return shared_cases.parametrized(TABLE, group)


def as_file(tmp_path, case):
    path = tmp_path / "t.vec"
    path.write_bytes(case["text"].encode("utf-8"))
    return path


def test_the_table_holds_each_group():
    assert all(len(TABLE[group]) >= 5 for group in ("records", "refused"))


@cases("records")
def test_each_text_and_file_reads_as_its_records(case, tmp_path):
    expected = [(r["line"], [tuple(f) for f in r["fields"]]) for r in case["records"]]
    for records in (parse_records(case["text"]), read_records(as_file(tmp_path, case))):
        assert [(r.line, list(r.items())) for r in records] == expected


@cases("refused")
def test_each_fault_is_refused_with_the_first_line_at_fault(case, tmp_path):
    path = as_file(tmp_path, case)
    fault = f"{case['line']}: .*{re.escape(FAULTS[case['error']])}"
    with pytest.raises(VecError, match=f"^{re.escape(str(path))}:{fault}"):
        read_records(path)
    with pytest.raises(VecError, match=f"^t\\.vec:{fault}"):
        parse_records(case["text"], "t.vec")


@pytest.mark.parametrize("text, message", [
    ("A = 1\nnot a field\n", "t.vec:2: not a field NAME = VALUE: not a field"),
    ("= 5\n", "t.vec:1: not a field NAME = VALUE: = 5"),
    ("A = 1\n\nB = 2\nB = 3\n", "t.vec:4: B is given twice in the record of line 3"),
])
def test_a_bad_line_is_named(text, message):
    with pytest.raises(VecError) as raised:
        parse_records(text, "t.vec")
    assert str(raised.value) == message


@pytest.mark.parametrize("table, lines, last", [
    ("table3.vec", [11], {"J1": "00000100", "K1": "00000080"}),
    ("table4.vec", [10, 33], {"A": "00000001", "M": "00000001", "X": "FFFFFFFC", "Y": "FFFFFFFA"}),
])
def test_the_published_tables(table, lines, last):
    records = read_records(CONFORMANCE / table)
    assert [r.line for r in records] == lines
    assert {name: records[-1][name] for name in last} == last


def test_every_conformance_file_reads():
    files = sorted(CONFORMANCE.glob("*.vec"))
    assert len(files) >= 7
    for path in files:
        records = read_records(path)
        assert records, path
        assert all(all(name and value for name, value in r.items()) for r in records), path
