"""The reader of case files: each awkward content, written as the C++
writer writes it, read back byte for byte; the texts it refuses; and every
transcript of both programs read with its input and screen."""
import pathlib

import pytest

from case_file import sections, transcripts_of

ROOT = pathlib.Path(__file__).resolve().parents[2]

WRITTEN = [
    ("empty", "", "-- s --\n"),
    ("one line end", "\n", "-- s --\n\n"),
    ("blank lines at the end", "a\n\n\n", "-- s --\na\n\n\n"),
    ("no final line end", "a\nb", "-- s (no final line end) --\na\nb\n"),
    ("a final CR", "a\r", "-- s (no final line end) --\na\r\n"),
    ("CR line ends", "a\r\nb\r\n", "-- s --\na\r\nb\r\n"),
    ("control bytes", "\x1b[2J\x0b\x0c\x1c\x85\n", "-- s --\n\x1b[2J\x0b\x0c\x1c\x85\n"),
    ("a line like a marker", "-- input --\n", "-- s --\n\\-- input --\n"),
    ("lines that start with --", "--\n---x\n", "-- s --\n\\--\n\\---x\n"),
    ("backslashes before --", "\\--\n\\\\-- a --", "-- s (no final line end) --\n\\\\--\n\\\\\\-- a --\n"),
    ("backslashes elsewhere", "\\\n\\x--\n", "-- s --\n\\\n\\x--\n"),
]


@pytest.mark.parametrize("what,content,text", WRITTEN, ids=[w[0] for w in WRITTEN])
def test_each_content_reads_back_byte_for_byte(what, content, text):
    header, found = sections("Header.\n" + text + text.replace("-- s ", "-- t ", 1), what)
    assert header == "Header.\n"
    assert found == {"s": content, "t": content}


@pytest.mark.parametrize("text", [
    "H\n--x\n-- s --\n",
    "H\n-- s --\n-- not a marker\n",
    "H\n-- s --\r\n",
    "H\n-- s (no final line end) --\n",
])
def test_a_line_of_dashes_that_is_no_marker_is_refused(text):
    with pytest.raises(ValueError):
        sections(text, "f")


@pytest.mark.parametrize("program", ["vantrel", "quorrel"])
def test_every_transcript_has_a_purpose_an_input_and_a_screen(program):
    transcripts = transcripts_of(ROOT / program / "test" / "transcripts")
    assert len(transcripts) >= 10
    for t in transcripts:
        assert t.purpose.strip(), t.name
        assert t.screen, t.name
        assert t.status in (0, 1, 2), t.name
