"""The .vec reader on small texts, and on every file of conformance/."""
import pathlib

import pytest

from vec_records import VecError, parse_records, read_records

CONFORMANCE = pathlib.Path(__file__).resolve().parents[2] / "conformance"


@pytest.mark.parametrize("text, records", [
    ("A = 1\nB = 2\n", [{"A": "1", "B": "2"}]),
    # A blank line (spaces, tabs and carriage returns are blank) ends a record.
    ("A = 1\n \t\r\nA = 2\n", [{"A": "1"}, {"A": "2"}]),
    ("\n\nA = 1\n\n\n\nB = 2", [{"A": "1"}, {"B": "2"}]),
    # A comment, even indented or right after a field, neither ends a record
    # nor is a field.
    ("# the table\nA = 1\n  # a note = not a field\nB = 2\n", [{"A": "1", "B": "2"}]),
    ("# only comments\n\n# and more\n", []),
    ("", []),
    # Names and values lose the blanks around them, and a value keeps an "=".
    ("\tJ1   =  0A\r\nNOTE = x = y\r\n", [{"J1": "0A", "NOTE": "x = y"}]),
    ("EMPTY =\n", [{"EMPTY": ""}]),
    # Only a line feed ends a line: a form feed stays in the value.
    ("A = 1\x0c2\n", [{"A": "1\x0c2"}]),
])
def test_records_of_a_text(text, records):
    assert parse_records(text) == records


def test_a_record_knows_its_first_field_line():
    records = parse_records("# head\n\nA = 1\nB = 2\n\n# next\nC = 3\n")
    assert [r.line for r in records] == [3, 7]


@pytest.mark.parametrize("text, message", [
    ("A = 1\nnot a field\n", "t.vec:2: not a field NAME = VALUE: not a field"),
    ("= 5\n", "t.vec:1: not a field NAME = VALUE: = 5"),
    ("A = 1\n\nB = 2\nB = 3\n", "t.vec:4: B is given twice in the record of line 3"),
])
def test_a_bad_line_is_named(text, message):
    with pytest.raises(VecError) as raised:
        parse_records(text, "t.vec")
    assert str(raised.value) == message


def test_the_same_name_in_two_records_is_no_repeat():
    assert parse_records("A = 1\n\nA = 2\n") == [{"A": "1"}, {"A": "2"}]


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
