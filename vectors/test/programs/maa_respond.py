#!/usr/bin/python3
# Answers a prompt of maa-vectors (either form) as an implementer's harness
# would, with the small MAA: maa_respond.py PROMPT [FAULT]. FAULT is one of
# planted.py's, or a fault of the harness:
#   swap-bytes   reads each block with its bytes reversed, and echoes the blocks it read
#   drop-half    answers every other test only
#   extra        answers a test that was not asked
#   twice        answers the first test twice
#   no-result    leaves result out of the tags
#   values       also gives every intermediate value (JSON: x0 ... yT)
import json
import sys

import maa
from planted import plant

path, fault = sys.argv[1], sys.argv[2] if len(sys.argv) > 2 else ""
plant(fault)


def swapped(word):
    return int.from_bytes(word.to_bytes(4, "big")[::-1], "big")


def chained(j, k, blocks, links):
    for _ in range(links):
        z = maa.authenticate(j, k, blocks)
        j, k = z, j ^ k
    return z


def blocks_of(words):
    blocks = [int(w, 16) for w in words]
    return [swapped(b) for b in blocks] if fault == "swap-bytes" else blocks


def answer_json(prompt):
    names = {"x0": "X0", "y0": "Y0", "v0": "V0", "w": "W", "s": "S", "t": "T",
             "xS": "X_S", "yS": "Y_S", "xT": "X_T", "yT": "Y_T"}
    for group in prompt["testGroups"]:
        answered = []
        for n, test in enumerate(group["tests"]):
            if fault == "drop-half" and n % 2:
                continue
            j, k, blocks = int(test["j"], 16), int(test["k"], 16), blocks_of(test["msg"])
            test["msg"] = [f"{b:08X}" for b in blocks]
            if group["type"] == "tags":
                if fault != "no-result":
                    test["result"] = "valid" if int(test["mac"], 16) == maa.authenticate(j, k, blocks) else "invalid"
            elif group["type"] == "chain":
                test["mac"] = f"{chained(j, k, blocks, test['links']):08X}"
            else:
                named = maa.values(j, k, blocks)
                test["mac"] = f"{named['Z']:08X}"
                if fault == "values":
                    n = len(blocks)
                    test.update({key: f"{named[name]:08X}" for key, name in names.items()})
                    test.update(xn=f"{named[f'X{n}']:08X}", yn=f"{named[f'Y{n}']:08X}")
            answered.append(test)
        group["tests"] = answered
    first = prompt["testGroups"][0]["tests"]
    if fault == "twice":
        first.append(dict(first[0]))
    if fault == "extra":
        first.append(dict(first[0], tcId=999999))
    return json.dumps(prompt, indent=1)


def answer_records(text):
    out, record = [], {}

    def flush():
        if not record:
            return
        if fault == "drop-half" and flush.count % 2:
            flush.count += 1
            record.clear()
            return
        flush.count += 1
        blocks = blocks_of([record[f"M{i}"] for i in range(1, len(record) - 2)])
        tc_id = int(record["TCID"]) if fault != "extra" or flush.count > 1 else 999999
        lines = [f"TCID = {tc_id}", f"J = {record['J']}", f"K = {record['K']}"]
        lines.extend(f"M{i} = {b:08X}" for i, b in enumerate(blocks, 1))
        lines.append(f"Z = {maa.authenticate(int(record['J'], 16), int(record['K'], 16), blocks):08X}\n")
        out.append("\n".join(lines))
        record.clear()
    flush.count = 0
    for line in text.splitlines():
        if not line.strip():
            flush()
        elif not line.startswith("#"):
            name, value = (part.strip() for part in line.split("="))
            record[name] = value
    flush()
    if fault == "twice":
        out.append(out[0])
    return "\n".join(out)


with open(path, encoding="utf-8") as f:
    text = f.read()
print(answer_json(json.loads(text)) if text.lstrip().startswith("{") else answer_records(text))
