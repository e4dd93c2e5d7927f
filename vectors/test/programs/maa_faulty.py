#!/usr/bin/python3
# The example's MAA with one fault, for the tests of maa-vectors probe:
#   mul1-ffffffff  MUL1 gives 0 when an operand is FFFFFFFF
#   blocks-256     a message of 256 blocks loses its last block
#   state          the key schedule of the first message kept for all
#   die-at-N, hang-at-N, garbage-at-N  at the Nth question
#   twice          every answer written on two lines
# With --values it answers NAME=WORD pairs of every value, not Z alone.
import sys
import time

import maa

fault, show_values = sys.argv[1], "--values" in sys.argv
right_mul1, right_values, right_prelude = maa.mul1, maa.values, maa.prelude
if fault == "mul1-ffffffff":
    maa.mul1 = lambda a, b: 0 if M in (a, b) else right_mul1(a, b)
if fault == "blocks-256":
    maa.values = lambda j, k, blocks: right_values(j, k, blocks[:255] if len(blocks) == 256 else blocks)
if fault == "state":
    first = []
    maa.prelude = lambda j, k: first[0] if first else first.append(right_prelude(j, k)) or first[0]
M = maa.M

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
    if show_values:
        print(" ".join(f"{name}={word:08X}" for name, word in named.items()), flush=True)
    else:
        print(f"{named['Z']:08X}", flush=True)
    if fault == "twice":
        print(f"{named['Z']:08X}", flush=True)
