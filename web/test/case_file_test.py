"""The reader of case files, held to the table of cases that the C++ reader
is held to too (testsupport/cases/case_file.json, whose "about" tells its
form): each awkward content written as the C++ writer writes it read back
byte for byte, the files read, the texts refused with their lines; then a
section given twice refused by name, and every transcript of both programs
read with its input and screen."""
import pathlib
import re

import pytest

import shared_cases
from case_file import parse_case_text, sections, transcripts_of

ROOT = pathlib.Path(__file__).resolve().parents[2]
TABLE = shared_cases.table("case_file")

# What the reader's message says for each kind of fault of the table.
FAULTS = {
    "not a marker": "but is no section marker",
    "no final line end": "lacks the line end its marker promises",
}


def cases(group):
    return shared_cases.parametrized(TABLE, group)


def test_the_table_holds_each_group():
    assert all(len(TABLE[group]) >= 5 for group in ("written", "read", "refused"))


@cases("written")
def test_each_content_reads_back_byte_for_byte(case):
    text = case["text"]
    assert text.startswith("-- s ")
    content = case["content"]
    assert parse_case_text("Header.\n" + text, "alone") == ("Header.\n", [("s", content)])
    before = "Header.\n" + text + "-- t " + text[len("-- s "):]
    assert parse_case_text(before, "before") == ("Header.\n", [("s", content), ("t", content)])


@cases("read")
def test_each_file_reads_as_its_header_and_sections(case):
    header, found = parse_case_text(case["text"], "f")
    assert header == case["header"]
    assert found == [tuple(section) for section in case["sections"]]


@cases("refused")
def test_each_fault_is_refused_with_its_line(case):
    with pytest.raises(ValueError, match=f"^f:{case['line']}: .*{re.escape(FAULTS[case['error']])}"):
        parse_case_text(case["text"], "f")


def test_a_transcript_with_a_section_twice_is_refused():
    with pytest.raises(ValueError, match="^f: section input is given twice"):
        sections("H\n-- input --\na\n-- input --\nb\n-- screen --\n", "f")
    assert sections("H\n-- input --\na\n-- screen --\n", "f") == ("H\n", {"input": "a\n", "screen": ""})


@pytest.mark.parametrize("program", ["vantrel", "quorrel"])
def test_every_transcript_has_a_purpose_an_input_and_a_screen(program):
    transcripts = transcripts_of(ROOT / program / "test" / "transcripts")
    assert len(transcripts) >= 10
    for t in transcripts:
        assert t.purpose.strip(), t.name
        assert t.screen, t.name
        assert t.status in (0, 1, 2), t.name
