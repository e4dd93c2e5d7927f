#!/usr/bin/python3
"""The JSON of maa-vectors generate read with Python's own json and every value
computed again by the small MAA of programs/maa.py; a prompt answered by it
is judged all passed by maa-vectors check, and one wrong answer is named.

Usage: json_values_test.py [EMULATOR...] MAA_VECTORS"""
import json
import os
import subprocess
import sys

sys.path.insert(0, os.path.join(os.path.dirname(__file__), "programs"))
import maa  # noqa: E402

tool = sys.argv[1:]  # maa-vectors, after the emulator that runs it in a build for another machine
failures = []


def generate(*options):
    out = subprocess.run([*tool, "generate", "--format", "json", "--count", "60", "--seed", "25",
                          "--blocks", "1-20", *options], check=True, capture_output=True, text=True).stdout
    return json.loads(out)


def words(test):
    return int(test["j"], 16), int(test["k"], 16), [int(m, 16) for m in test["msg"]]


def chained(j, k, blocks, links):
    for _ in range(links):
        z = maa.authenticate(j, k, blocks)
        j, k = z, j ^ k
    return z


full = generate("--trace")
again = generate("--trace")
if full != again:
    failures.append("the same seed gave another file")
names = {"x0": "X0", "y0": "Y0", "v0": "V0", "w": "W", "s": "S", "t": "T",
         "xS": "X_S", "yS": "Y_S", "xT": "X_T", "yT": "Y_T", "mac": "Z"}
counted = 0
for group in full["testGroups"]:
    for test in group["tests"]:
        counted += 1
        j, k, blocks = words(test)
        values = maa.values(j, k, blocks)
        where = f"tcId {test['tcId']} ({group['type']})"
        if group["type"] == "chain":
            if int(test["mac"], 16) != chained(j, k, blocks, test["links"]):
                failures.append(f"{where}: the chain's mac")
            continue
        if group["type"] == "tags":
            right = int(test["mac"], 16) == values["Z"]
            if test["result"] != ("valid" if right else "invalid"):
                failures.append(f"{where}: result {test['result']}")
            continue
        for key, name in names.items():
            if int(test[key], 16) != values[name]:
                failures.append(f"{where}: {key}")
        n = len(blocks)
        if (int(test["xn"], 16), int(test["yn"], 16)) != (values[f"X{n}"], values[f"Y{n}"]):
            failures.append(f"{where}: xn, yn")
        for i, step in enumerate(test["steps"], 1):
            if [int(step[c], 16) for c in "vxy"] != [values[f"{c.upper()}{i}"] for c in "vxy"]:
                failures.append(f"{where}: step {i}")
if counted != full["numberOfTests"] or counted < 60:
    failures.append(f"{counted} tests, numberOfTests {full['numberOfTests']}")

# A prompt answered by the small MAA: every test passes; one wrong mac is named.
prompt = generate("--prompt")
for group in prompt["testGroups"]:
    for test in group["tests"]:
        j, k, blocks = words(test)
        if group["type"] == "tags":
            test["result"] = "valid" if int(test["mac"], 16) == maa.authenticate(j, k, blocks) else "invalid"
        elif group["type"] == "chain":
            test["mac"] = f"{chained(j, k, blocks, test['links']):08X}"
        else:
            test["mac"] = f"{maa.authenticate(j, k, blocks):08X}"


def check(document):
    return subprocess.run([*tool, "check", "-"], input=json.dumps(document), capture_output=True, text=True)


passed = check(prompt)
own_inputs = " Judged against its own inputs only.\n"
if passed.returncode != 0 or passed.stdout != f"All {prompt['numberOfTests']} tests passed.{own_inputs}":
    failures.append(f"the answered prompt: {passed.returncode} {passed.stdout!r}")
first = prompt["testGroups"][2]["tests"][0]
first["mac"] = f"{int(first['mac'], 16) ^ 0x100:08X}"
failed = check(prompt)
if failed.returncode != 1 or not failed.stdout.startswith(f"tcId {first['tcId']}: mac is {first['mac']}, expected "):
    failures.append(f"one wrong mac: {failed.returncode} {failed.stdout!r}")

for f in failures:
    print(f)
print(f"{len(failures)} failures in {counted} tests")
sys.exit(1 if failures else 0)
