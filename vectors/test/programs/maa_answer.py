#!/usr/bin/python3
# Answers maa-vectors probe: reads "J K M1 ... Mn" a line at a time, words in
# hexadecimal, and writes each message's authenticator Z on a line of its own.
import sys

from maa import authenticate

for line in sys.stdin:
    j, k, *blocks = (int(word, 16) for word in line.split())
    print(f"{authenticate(j, k, blocks):08X}", flush=True)
