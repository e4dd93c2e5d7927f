#!/usr/bin/env python3
"""maa-vectors' check and generate beside sha256sum, side by side in one run.

Generates one file of vectors in each form, then runs, in turns, sha256sum on
each file, check on each file and generate of each form, and keeps the best
time of each over the rounds. Prints MB/s of each on the same file, the ratio
of each to sha256sum's, and each run's peak resident memory.

    bench/reading_speed.py [--maa-vectors PATH] [--count N] [--blocks B]
                           [--rounds R]
"""

import argparse
import os
import subprocess
import sys
import tempfile
import time


def timed(command, stdout):
    """Runs command; returns its seconds and its peak memory in KB.

    The peak is measured by /usr/bin/time, since a child's own count starts
    with the memory of this process it was forked from.
    """
    with tempfile.NamedTemporaryFile("r") as peak:
        start = time.perf_counter()
        status = subprocess.call(["/usr/bin/time", "-f", "%M", "-o", peak.name]
                                 + command, stdout=stdout)
        seconds = time.perf_counter() - start
        if status != 0:
            sys.exit(f"reading_speed: {' '.join(command)} ended with status "
                     f"{status}")
        return seconds, int(peak.read().split()[-1])


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--maa-vectors",
                        default="build/default/vectors/maa-vectors")
    parser.add_argument("--count", type=int, default=20000)
    parser.add_argument("--blocks", type=int, default=256)
    parser.add_argument("--rounds", type=int, default=3)
    args = parser.parse_args()
    tool = args.maa_vectors
    generate = [tool, "generate", "--count", str(args.count), "--blocks",
                f"{args.blocks}-{args.blocks}"]
    with tempfile.TemporaryDirectory() as folder:
        files = {"vec": os.path.join(folder, "v.vec"),
                 "json": os.path.join(folder, "v.json")}
        for form, path in files.items():
            with open(path, "wb") as out:
                timed(generate + ["--format", form], out)
        runs = {}
        for form, path in files.items():
            runs[("sha256sum", form)] = ["sha256sum", path]
            runs[("check", form)] = [tool, "check", path]
            runs[("generate", form)] = generate + ["--format", form]
        best = {}
        for _ in range(args.rounds):
            for name, command in runs.items():
                with open(os.devnull, "wb") as out:
                    seconds, memory = timed(command, out)
                was = best.get(name, (float("inf"), 0))
                best[name] = (min(was[0], seconds), max(was[1], memory))
        sizes = {form: os.path.getsize(path) for form, path in files.items()}
    print(f"{args.count} vectors of {args.blocks} blocks, best of "
          f"{args.rounds} rounds")
    print(f"{'form':5} {'run':10} {'MB':>7} {'s':>7} {'MB/s':>8} "
          f"{'/sha256sum':>10} {'peak KB':>8}")
    for (run, form), (seconds, memory) in best.items():
        megabytes = sizes[form] / 1e6
        rate = megabytes / seconds
        ratio = best[("sha256sum", form)][0] / seconds
        print(f"{form:5} {run:10} {megabytes:7.1f} {seconds:7.3f} "
              f"{rate:8.1f} {ratio:10.2f} {memory:8d}")


if __name__ == "__main__":
    main()
