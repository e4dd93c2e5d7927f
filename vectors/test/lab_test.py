#!/usr/bin/python3
"""The validation lab: every JSON file maa-vectors writes is valid against its
shipped schema (python3-jsonschema); a prompt answered by harnesses with
planted faults gets each fault's verdict from check --against, and a correct
answer passes with status 0; probe fails the key schedules cached on J or K.

Usage: lab_test.py CONFORMANCE_DIR [EMULATOR...] MAA_VECTORS"""
import json
import os
import subprocess
import sys
import tempfile

import jsonschema

here = os.path.dirname(os.path.abspath(__file__))
programs = os.path.join(here, "programs")
conformance, tool = sys.argv[1], sys.argv[2:]
failures = []


def schema(name):
    with open(os.path.join(conformance, name), encoding="utf-8") as f:
        s = json.load(f)
    jsonschema.Draft202012Validator.check_schema(s)
    return jsonschema.Draft202012Validator(s)


schemas = {name: schema(f"maa_{name}_schema.json") for name in ("vectors", "prompt", "response", "report")}


def valid(what, document, name):
    errors = sorted(schemas[name].iter_errors(document), key=lambda e: list(e.path))
    for e in errors[:3]:
        failures.append(f"{what}: not of maa_{name}_schema.json at {list(e.path)}: {e.message[:200]}")
    return not errors


def run(*args):
    return subprocess.run([*tool, *args], capture_output=True, text=True)


work = tempfile.mkdtemp()


def report_of(what, out):
    """The JSON report of a run, or {} with a failure when it wrote none."""
    try:
        return json.loads(out.stdout)
    except json.JSONDecodeError:
        failures.append(f"{what}: no JSON report (status {out.returncode}): {out.stderr.strip()[:200]}")
        return {"summary": {}, "tests": []}


def written(name, text):
    path = os.path.join(work, name)
    with open(path, "w", encoding="utf-8") as f:
        f.write(text)
    return path


small = ["--count", "100", "--seed", "12", "--blocks", "1-24"]

# Every file generate writes, and the shipped one, names its schema and is of it.
with open(os.path.join(conformance, "vectors.json"), encoding="utf-8") as f:
    shipped = json.load(f)
files = {"shipped vectors.json": shipped}
for options, kind in [([], "vectors"), (["--trace"], "vectors"), (["--prompt"], "prompt")]:
    files[" ".join(["generate", *options])] = json.loads(run("generate", "--format", "json", *small, *options).stdout)
for what, document in files.items():
    kind = "prompt" if "--prompt" in what else "vectors"
    if document.get("schema") != f"maa_{kind}_schema.json":
        failures.append(f"{what}: schema is {document.get('schema')!r}")
    valid(what, document, kind)
    for group in document["testGroups"]:
        if " " in group["type"]:
            failures.append(f"{what}: the group type {group['type']!r} has a blank")
        if kind == "vectors" and any("result" not in t for t in group["tests"]):
            failures.append(f"{what}: a test of {group['type']} without result")
# A file of vectors is not a prompt: the schemas tell them apart.
if schemas["prompt"].is_valid(files["generate"]) or schemas["vectors"].is_valid(files["generate --prompt"]):
    failures.append("the prompt's schema and the vectors' schema do not tell the two apart")

vectors = written("vectors.json", json.dumps(files["generate"]))
prompt = written("prompt.json", json.dumps(files["generate --prompt"]))
asked = files["generate"]["numberOfTests"]


def respond(prompt_path, fault):
    out = subprocess.run([sys.executable, os.path.join(programs, "maa_respond.py"), prompt_path, fault],
                         capture_output=True, text=True)
    if out.returncode != 0:
        failures.append(f"maa_respond.py {fault} could not answer {prompt_path}: {out.stderr.strip()[-200:]}")
    return out.stdout


# Each planted fault, answered to the prompt: its verdict (at least one of it),
# and the exit status. The correct harness passes every test asked.
cases = [
    ("", {"passed": asked}, 0),
    ("values", {"passed": asked}, 0),
    ("carry", {"failed": 1}, 1),
    ("cache-j", {"failed": 1}, 1),
    ("cache-k", {"failed": 1}, 1),
    ("state", {"failed": 1}, 1),
    ("swap-bytes", {"changed-input": 1}, 1),
    ("drop-half", {"missing": 1}, 1),
    ("extra", {"unexpected": 1}, 1),
    ("twice", {"duplicate": 1}, 1),
    ("no-result", {"failed": 1}, 1),
]
for fault, verdicts, status in cases:
    what = f"a harness with {fault or 'no fault'}"
    response = json.loads(respond(prompt, fault) or "{}")
    valid(what + ": its response", response, "response")
    checked = run("check", "--against", vectors, "--report", "json", written("response.json", json.dumps(response)))
    if checked.returncode != status:
        failures.append(f"{what}: status {checked.returncode}, not {status}")
    report = report_of(what, checked)
    valid(what + ": the report", report, "report")
    summary = report["summary"]
    for verdict, least in verdicts.items():
        if summary.get(verdict, -1) < least or (status == 0 and summary.get(verdict) != least):
            failures.append(f"{what}: {summary.get(verdict)} {verdict} in {summary}")
    if sum(summary[v] for v in summary if v != "outcome") != len(report["tests"]):
        failures.append(f"{what}: the summary counts {summary}, the report lists {len(report['tests'])} tests")
    for entry in report["tests"]:
        if entry["verdict"] == "failed" and not {"field", "expected", "given"} <= entry.keys():
            failures.append(f"{what}: a failure without its first differing value: {entry}")
            break
    # Judged against its own inputs only, the harness that alters the message passes.
    if fault == "swap-bytes":
        alone = run("check", written("alone.json", json.dumps(response)))
        if alone.returncode != 0 or "Judged against its own inputs only." not in alone.stdout:
            failures.append(f"{what}, without --against: {alone.returncode} {alone.stdout!r}")

# The record form: its prompt holds the inputs only, and a response in records
# is judged by TCID.
records = written("vectors.vec", run("generate", *small).stdout)
record_prompt = written("prompt.vec", run("generate", "--prompt", *small).stdout)
with open(record_prompt, encoding="utf-8") as f:
    names = {line.split("=")[0].strip() for line in f if "=" in line and not line.startswith("#")}
if names - {"TCID", "J", "K"} - {f"M{i}" for i in range(1, 25)}:
    failures.append(f"the record prompt holds {sorted(names)}")
for fault, status, verdict in [("", 0, "passed"), ("drop-half", 1, "missing"), ("swap-bytes", 1, "changed-input"),
                               ("extra", 1, "unexpected"), ("twice", 1, "duplicate"), ("carry", 1, "failed"),
                               ("cache-j", 1, "failed"), ("cache-k", 1, "failed")]:
    answered = written("response.vec", respond(record_prompt, fault))
    checked = run("check", "--against", records, "--report", "json", answered)
    report = report_of(f"records, {fault}", checked)
    valid(f"records, {fault}: the report", report, "report")
    if checked.returncode != status or report["summary"].get(verdict, 0) == 0:
        failures.append(f"records with {fault or 'no fault'}: status {checked.returncode}, {report['summary']}")

# Reports of a file that is not one of tests, and of probe.
for what, args, status in [
    ("not JSON", ["check", "--report", "json", written("bad.json", '{"testGroups": [')], 3),
    ("a value wrong", ["check", "--report", "json", records.replace("vectors.vec", "wrong.vec")], 1),
    ("probe, right", ["probe", "--report", "json", "--count", "20", "--", sys.executable,
                      os.path.join(programs, "maa_answer.py")], 0),
    ("probe, cached on J", ["probe", "--report", "json", "--count", "20", "--", sys.executable,
                            os.path.join(programs, "maa_faulty.py"), "cache-j"], 1),
    ("probe, cached on K", ["probe", "--report", "json", "--count", "20", "--", sys.executable,
                            os.path.join(programs, "maa_faulty.py"), "cache-k"], 1),
    ("probe, a chain, right", ["probe", "--report", "json", "--chain", "20", "--blocks", "1-8", "--",
                               sys.executable, os.path.join(programs, "maa_answer.py")], 0),
    ("probe, a chain, state kept", ["probe", "--report", "json", "--chain", "20", "--blocks", "1-8", "--",
                                    sys.executable, os.path.join(programs, "maa_faulty.py"), "state"], 1),
]:
    if what == "a value wrong":
        with open(records, encoding="utf-8") as f:
            text = f.read()
        z = text.index("\nZ = ") + 5
        written("wrong.vec", text[:z] + ("0" if text[z] != "0" else "1") + text[z + 1:])
    out = run(*args)
    if out.returncode != status:
        failures.append(f"{what}: status {out.returncode}, not {status}: {out.stdout[-300:]}{out.stderr}")
        continue
    report = report_of(what, out)
    for message in report.get("messages", []):  # the file of a long question, which probe names
        if message.startswith("  whole question (") and "): " in message:
            os.remove(message.split("): ", 1)[1])
    valid(what, report, "report")
    if status == 1 and not any(t["verdict"] != "passed" for t in report["tests"]):
        failures.append(f"{what}: no test in the report is other than passed")
    if args[0] != "probe":
        continue
    # probe: an entry for each test asked, up to the first that did not pass,
    # each test once; the summary counts them; a failure names its first
    # differing value.
    tests, summary = report["tests"], report["summary"]
    if sum(n for v, n in summary.items() if v != "outcome") != len(tests):
        failures.append(f"{what}: the summary counts {summary}, the report lists {len(tests)} tests")
    if status == 0 and (not tests or any(t["verdict"] != "passed" for t in tests)):
        failures.append(f"{what}: not every test asked is listed as passed: {tests[:3]}")
    if status == 1 and (tests[-1]["verdict"] != "failed" or not {"field", "expected", "given"} <= tests[-1].keys()
                        or any(t["verdict"] != "passed" for t in tests[:-1])):
        failures.append(f"{what}: the last entry is not the failure with its first differing value: {tests[-1]}")
    ids = [t.get("link") if "--chain" in args else t["tcId"] for t in tests]
    if len(set(ids)) != len(ids) or None in ids:
        failures.append(f"{what}: a test without its id, or listed twice: {ids}")
    if "--chain" not in args and status == 0 and len(tests) != 24:
        failures.append(f"{what}: {len(tests)} tests listed, not the 20 vectors and 4 of kept state")

for f in failures:
    print(f)
print(f"{len(failures)} failures")
sys.exit(1 if failures else 0)
