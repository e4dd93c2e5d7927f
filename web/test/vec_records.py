"""The records of a .vec file, read as the C++ readers read them: a line is
"NAME = VALUE" (name and value trimmed of spaces, tabs and carriage
returns), a line whose first character past that blank is "#" is a comment,
and a blank line ends a record; lines end at "\\n" only."""
import pathlib

BLANK = " \t\r"


class VecError(ValueError):
    """A line that is not a field, or a field given twice in a record."""


class Record(dict):
    """A record's fields by name, in the file's order; `line` is the line of
    its first field."""

    def __init__(self, line):
        super().__init__()
        self.line = line


def parse_records(text, where="<text>"):
    """Every record of `text`; `where` names it in a VecError."""
    found, current = [], None
    for number, raw in enumerate(text.split("\n"), 1):
        line = raw.strip(BLANK)
        if not line:
            if current:
                found.append(current)
            current = None
            continue
        if line.startswith("#"):
            continue
        name, eq, value = line.partition("=")
        name = name.strip(BLANK)
        if not eq or not name:
            raise VecError(f"{where}:{number}: not a field NAME = VALUE: {line}")
        if current is None:
            current = Record(number)
        if name in current:
            raise VecError(f"{where}:{number}: {name} is given twice in the record of line {current.line}")
        current[name] = value.strip(BLANK)
    if current:
        found.append(current)
    return found


def read_records(path):
    """Every record of the .vec file at `path`."""
    path = pathlib.Path(path)
    # Bytes, not read_text(): Python would end a line at a CR too.
    return parse_records(path.read_bytes().decode("utf-8"), str(path))
