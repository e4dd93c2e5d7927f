#!/usr/bin/python3
"""The ten-line example in the user guide (doc/guide.md) is programs/maa_answer.py, line for line.

Usage: example_in_docs_test.py DOC EXAMPLE"""
import sys

doc, example = (open(path, encoding="utf-8").read() for path in sys.argv[1:3])
block = doc.split("```python\n", 1)[1].split("```", 1)[0] if "```python\n" in doc else ""
if block != example:
    print(f"the example in {sys.argv[1]} is not {sys.argv[2]}")
    sys.exit(1)
lines = example.count("\n")
if lines > 10:
    print(f"the example is {lines} lines, not ten")
    sys.exit(1)
print("the example in the document is the tested one")
