"""Reads a transcript's case file (NAME.case) as the C++ tests do: the
header of what it shows, then sections "-- NAME --" whose content is kept
byte for byte. A section marked "-- NAME (no final line end) --" has one
"\\n" after its content that is not part of it; a content line that starts
with "--" after one or more backslashes has the first backslash taken away.
The form is described in testsupport/include/testsupport/case_file.h."""
import pathlib
import re

MARKER = re.compile(r"-- ([A-Za-z0-9_]+)( \(no final line end\))? --")
ESCAPED = re.compile(r"\\+--")


def lines_of(text):
    """The lines of the text, each with its "\n" (a last one may lack it).
    Only "\n" ends a line: CR and other control bytes are content."""
    lines = [line + "\n" for line in text.split("\n")]
    lines[-1] = lines[-1][:-1]
    return lines if lines[-1] else lines[:-1]


def parse_case_text(text, where):
    """The header and the sections of a case file's text, in order, each a
    (name, content) pair; a ValueError names `where` and the line at fault."""
    header, found, name, body, bare, marker_line = [], [], None, [], False, 0

    def close():
        if name is None:
            return
        content = "".join(body)
        if bare:
            if not content.endswith("\n"):
                raise ValueError(f"{where}:{marker_line}: section {name} lacks the line end its marker promises")
            content = content[:-1]
        found.append((name, content))

    for number, line in enumerate(lines_of(text), 1):
        bare_line = line[:-1] if line.endswith("\n") else line
        if line.startswith("--"):
            marker = MARKER.fullmatch(bare_line)
            if marker is None:
                raise ValueError(f"{where}:{number}: a line that starts with '--' but is no section marker: {line!r}")
            close()
            name, body, bare, marker_line = marker.group(1), [], marker.group(2) is not None, number
        elif name is None:
            header.append(line)
        else:
            body.append(line[1:] if ESCAPED.match(line) else line)
    close()
    return "".join(header), found


def sections(text, where):
    """The header and a dict of the sections of a case file's text. A
    section given twice is refused, as the C++ tests refuse such a case."""
    header, found = parse_case_text(text, where)
    by_name = {}
    for name, content in found:
        if name in by_name:
            raise ValueError(f"{where}: section {name} is given twice")
        by_name[name] = content
    return header, by_name


class Transcript:
    """A transcript as the web tests replay it: what is typed, the screen,
    the exit status and whether it is a timed run (it has a clock)."""

    def __init__(self, folder, name):
        path = pathlib.Path(folder) / f"{name}.case"
        # Bytes, not read_text(): Python would turn CR LF into LF.
        self.purpose, found = sections(path.read_bytes().decode("utf-8"), str(path))
        self.name = name
        self.input = found["input"]
        self.screen = found["screen"]
        self.status = int(found.get("status", "0"))
        self.timed = "clock" in found


def transcripts_of(folder):
    """Every case of the folder (a path or its name), in the order of the names."""
    folder = pathlib.Path(folder)
    return [Transcript(folder, path.stem) for path in sorted(folder.glob("*.case"))]
