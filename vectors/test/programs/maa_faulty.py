#!/usr/bin/python3
# The example's MAA with one fault, for the tests of maa-vectors probe: a
# fault of planted.py (mul1-ffffffff, carry, blocks-256, state, cache-j,
# cache-k), or of the program:
#   die-at-N, hang-at-N, garbage-at-N  at the Nth question
#   twice          every answer written on two lines
#   no-flush       the answers left in the output's buffer, never flushed
# With --values it answers NAME=WORD pairs of every value, not Z alone.
import sys
import time

import maa
from planted import plant

fault, show_values = sys.argv[1], "--values" in sys.argv
plant(fault)
if fault == "no-flush":  # buffered in full, as output to a pipe is by default, whatever PYTHONUNBUFFERED says
    sys.stdout = open(sys.stdout.fileno(), "w", buffering=1 << 16, closefd=False)

for n, line in enumerate(sys.stdin, 1):
    if fault == f"die-at-{n}":
        sys.exit(7)
    if fault == f"hang-at-{n}":
        time.sleep(3600)
    if fault == f"garbage-at-{n}":
        print("Z=12345678 Q=1", flush=True)
        continue
    j, k, *blocks = (int(word, 16) for word in line.split())
    named = maa.values(j, k, blocks)
    flush = fault != "no-flush"
    if show_values:
        print(" ".join(f"{name}={word:08X}" for name, word in named.items()), flush=flush)
    else:
        print(f"{named['Z']:08X}", flush=flush)
    if fault == "twice":
        print(f"{named['Z']:08X}", flush=True)
