"""A transcript of a program's test folder: the typed input, the exact
screen, the exit status (0 unless NAME.status holds one) and whether it is a
timed run (NAME.clock)."""
import pathlib


class Transcript:
    def __init__(self, folder, name):
        folder = pathlib.Path(folder)
        self.name = name
        self.input = (folder / f"{name}.in").read_text()
        self.screen = (folder / f"{name}.out").read_text()
        status = folder / f"{name}.status"
        self.status = int(status.read_text()) if status.exists() else 0
        self.timed = (folder / f"{name}.clock").exists()

    def __repr__(self):
        return f"Transcript({self.name!r})"


def transcripts(folder):
    """Every transcript of the folder, by name."""
    return [Transcript(folder, path.stem) for path in sorted(pathlib.Path(folder).glob("*.in"))]
