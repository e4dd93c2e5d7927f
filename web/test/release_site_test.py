"""How web/bench/release_site.py finds the previous release's commit, in a
small history made here: the last commit on the first-parent line made on
or before the day NEWS.md dates, which must declare that version and hold
web/; anything else is refused with the reason."""
import os
import subprocess

import pytest

from bench import release_site

NEWS = "# news\n\n## Unreleased\n\n- more\n\n## 1.0.0 - 2026-12-22\n\nThe first release.\n"


def commit(repo, when, files, message):
    """Commits the files given (a text of None removes the file) at the time given."""
    for name, text in files.items():
        path = repo / name
        if text is None:
            path.unlink()
            continue
        path.parent.mkdir(parents=True, exist_ok=True)
        path.write_text(text)
    stamp = f"{when} +0000"
    env = dict(os.environ, GIT_AUTHOR_DATE=stamp, GIT_COMMITTER_DATE=stamp, GIT_AUTHOR_NAME="t",
               GIT_AUTHOR_EMAIL="t@example.invalid", GIT_COMMITTER_NAME="t", GIT_COMMITTER_EMAIL="t@example.invalid")
    subprocess.run(["git", "-C", str(repo), "add", "-A"], check=True)
    subprocess.run(["git", "-C", str(repo), "commit", "-q", "-m", message], check=True, env=env)
    return subprocess.run(["git", "-C", str(repo), "rev-parse", "HEAD"], check=True, capture_output=True,
                          text=True).stdout.strip()


def project(version):
    return f"project(maa_console VERSION {version} LANGUAGES CXX)\n"


@pytest.fixture
def repo(tmp_path):
    subprocess.run(["git", "init", "-q", "-b", "trunk", str(tmp_path)], check=True)
    return tmp_path


def history(repo, release_files, news=NEWS):
    """Commits before, on (morning, then the release at evening) and after
    the release's day; the last is the tree the benchmark runs in. Returns
    the evening commit."""
    commit(repo, "2026-12-21 10:00:00", {"CMakeLists.txt": project("0.9.0"), "web/CMakeLists.txt": ""}, "before")
    commit(repo, "2026-12-22 08:00:00", {"CMakeLists.txt": project("1.0.0"), "a.txt": "morning"}, "morning")
    evening = commit(repo, "2026-12-22 23:30:00", release_files, "evening")
    commit(repo, "2027-01-03 12:00:00", {"NEWS.md": news, "CMakeLists.txt": project("1.0.0"),
                                         "web/CMakeLists.txt": "", "b.txt": "later"}, "later")
    return evening


def test_the_release_is_the_last_commit_of_its_day(repo):
    evening = history(repo, {"a.txt": "evening"})
    assert release_site.release(repo) == ("1.0.0", "2026-12-22", evening)


@pytest.mark.parametrize("files, news, reason", [
    ({"CMakeLists.txt": project("1.0.1")}, NEWS, "does not declare version 1.0.0"),
    ({"web/CMakeLists.txt": None}, NEWS, "web/CMakeLists.txt"),
    ({"a.txt": "evening"}, "# news\n\n## Unreleased\n", "names no release"),
    ({"a.txt": "evening"}, NEWS.replace("2026-12-22", "2026-12-01"), "no commit on or before 2026-12-01"),
], ids=["another version", "no web edition", "no release in NEWS.md", "no commit that early"])
def test_a_release_that_cannot_be_found_is_refused_with_the_reason(repo, files, news, reason):
    history(repo, files, news)
    with pytest.raises(release_site.Failure, match=reason):
        release_site.release(repo)
