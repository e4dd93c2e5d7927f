"""Builds the site of the previous release from the source tree's history,
once: the web benchmark times it beside the site built now.

    release_site.py --source TREE --out FOLDER [--jobs N]

The release is the newest one NEWS.md dates ("## VERSION - DATE"); its
commit is the last one on the tree's first-parent line made on or before
that day, which must declare that version in CMakeLists.txt and hold web/.
Its files are taken with git archive into FOLDER/VERSION-COMMIT/src and
built there with the web preset (warnings not errors: an older tree meets
a newer compiler); FOLDER/site then links to its site. A built release is
kept: a second run only prints where it is. Prints the site's folder; exits
1, saying why, when the release cannot be found or built."""
import argparse
import json
import os
import pathlib
import re
import shutil
import subprocess
import sys

HEADING = re.compile(r"^## (\d+\.\d+\.\d+) - (\d{4}-\d{2}-\d{2})$", re.MULTILINE)


class Failure(Exception):
    pass


def git(source, *args):
    run = subprocess.run(["git", "-C", str(source), *args], capture_output=True, text=True)
    if run.returncode != 0:
        raise Failure(f"git {' '.join(args)}: {run.stderr.strip()}")
    return run.stdout


def release(source):
    """The newest release NEWS.md names: (version, date, commit)."""
    news = (source / "NEWS.md").read_text(encoding="utf-8")
    found = HEADING.search(news)
    if not found:
        raise Failure("NEWS.md names no release (a heading '## VERSION - DATE')")
    version, date = found.groups()
    commit = git(source, "rev-list", "-1", "--first-parent", f"--before={date} 23:59:59 +0000", "HEAD").strip()
    if not commit:
        raise Failure(f"no commit on or before {date} in the history (a shallow clone?)")
    cmake = git(source, "show", f"{commit}:CMakeLists.txt")
    if not re.search(rf"project\(\S+ VERSION {re.escape(version)}\b", cmake):
        raise Failure(f"commit {commit[:12]}, the last of {date}, does not declare version {version}")
    git(source, "cat-file", "-e", f"{commit}:web/CMakeLists.txt")
    return version, date, commit


def xterm_version(lock_text):
    return json.loads(lock_text)["packages"]["node_modules/@xterm/xterm"]["version"]


def node_modules(source, tree):
    """The release's web/node_modules: this tree's when the release pins the
    same terminal component (no download), else its own from npm ci."""
    ours = source / "web" / "node_modules"
    theirs = tree / "web" / "node_modules"
    lock = (tree / "web" / "package-lock.json").read_text(encoding="utf-8")
    if ours.is_dir() and xterm_version(lock) == xterm_version((source / "web" / "package-lock.json").read_text()):
        theirs.symlink_to(ours, target_is_directory=True)
    else:
        subprocess.run(["npm", "ci", "--no-audit", "--no-fund"], cwd=tree / "web", check=True,
                       stdout=sys.stderr)


def build(source, place, commit, jobs):
    tree = place / "src"
    if place.exists():
        shutil.rmtree(place)
    tree.mkdir(parents=True)
    archive = subprocess.Popen(["git", "-C", str(source), "archive", commit], stdout=subprocess.PIPE)
    subprocess.run(["tar", "-x", "-C", str(tree)], stdin=archive.stdout, check=True)
    if archive.wait() != 0:
        raise Failure(f"git archive {commit[:12]} failed")
    node_modules(source, tree)
    env = dict(os.environ, NODE_PATH="/usr/share/nodejs")
    for command in (["cmake", "--preset", "web", "-DMAA_WERROR=OFF"],
                    ["cmake", "--build", "--preset", "web", "--target", "site", "-j", str(jobs)]):
        if subprocess.run(command, cwd=tree, env=env, stdout=sys.stderr).returncode != 0:
            raise Failure(f"{' '.join(command)} failed in {tree}")
    site = tree / "build" / "web" / "site"
    if not (site / "vantrel.html").is_file():
        raise Failure(f"the release's build made no site in {site}")
    (place / "built").write_text(commit + "\n")
    return site


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--source", type=pathlib.Path, required=True)
    parser.add_argument("--out", type=pathlib.Path, required=True)
    parser.add_argument("--jobs", type=int, default=min(4, len(os.sched_getaffinity(0))))
    args = parser.parse_args()
    source = args.source.resolve()
    try:
        version, date, commit = release(source)
        place = args.out.resolve() / f"{version}-{commit[:12]}"
        site = place / "src" / "build" / "web" / "site"
        if (place / "built").is_file() and (site / "vantrel.html").is_file():
            print(f"release {version} ({date}, commit {commit[:12]}): built before", file=sys.stderr)
        else:
            print(f"release {version} ({date}, commit {commit[:12]}): building its site", file=sys.stderr)
            site = build(source, place, commit, args.jobs)
        link = args.out.resolve() / "site"
        if link.is_symlink() or link.exists():
            link.unlink()
        link.symlink_to(site, target_is_directory=True)
        (args.out.resolve() / "release.txt").write_text(f"{version} {date} {commit}\n")
    except (Failure, OSError, subprocess.CalledProcessError) as failure:
        print(f"release_site.py: the previous release's site cannot be built: {failure}", file=sys.stderr)
        return 1
    print(link)
    return 0


if __name__ == "__main__":
    sys.exit(main())
