"""The table of the values (values/values.json) as the page's tests read it:
the step's results by number, so that a test loops over the table rather
than counting the step's operations itself."""
import json
import pathlib

TABLE = json.loads((pathlib.Path(__file__).resolve().parents[2] / "values" / "values.json").read_text())
STEP_RESULTS = TABLE["step"]["results"]
STEP_NUMBERS = [r["number"] for r in STEP_RESULTS]
STEP_NAMES = {r["number"]: r["result"] for r in STEP_RESULTS}
# The name each result has in the step ("V" for V = cyc(V)).
PRINTED_NAMES = [r["result"].split(" = ")[0] for r in STEP_RESULTS]
