"""The failures a browser test gathers: screens compared with a diff, and the
report at its end."""
import difflib


def compare(failures, name, what, expected, got):
    """Adds a failure with the lines that differ, unless the screens agree."""
    if expected == got:
        return
    diff = "".join(difflib.unified_diff(expected.splitlines(True), got.splitlines(True), "expected", "page"))
    failures.append(f"{name} ({what}):\n{diff}")


def report(failures, summary):
    """Prints every failure and the summary; returns the exit status."""
    for failure in failures:
        print(failure)
    print(f"{summary}, {len(failures)} failures")
    return 1 if failures else 0
