"""Faults planted in the small MAA (maa.py), the kinds real implementations have:
  mul1-ffffffff  MUL1 gives 0 when an operand is FFFFFFFF
  carry          MUL1 drops the carry of its fold
  blocks-256     a message of 256 blocks loses its last block
  state          the key schedule of the first message kept for all
  cache-j        the key schedule cached on J alone
  cache-k        the key schedule cached on K alone
"""
import maa

M = maa.M
right_mul1, right_values, right_prelude = maa.mul1, maa.values, maa.prelude


def plant(fault):
    if fault == "mul1-ffffffff":
        maa.mul1 = lambda a, b: 0 if M in (a, b) else right_mul1(a, b)
    if fault == "carry":
        maa.mul1 = lambda a, b: ((a * b >> 32) + (a * b & M)) & M
    if fault == "blocks-256":
        maa.values = lambda j, k, blocks: right_values(j, k, blocks[:255] if len(blocks) == 256 else blocks)
    if fault == "state":
        first = []
        maa.prelude = lambda j, k: first[0] if first else first.append(right_prelude(j, k)) or first[0]
    if fault in ("cache-j", "cache-k"):
        cache = {}

        def cached(j, k):
            key = j if fault == "cache-j" else k
            if key not in cache:
                cache[key] = right_prelude(j, k)
            return cache[key]
        maa.prelude = cached
