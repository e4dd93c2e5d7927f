// The places on a screen where a table's values stand, as lists of steps
// that are taken in order, and the lists for the texts of the core, of the
// two programs' dialogues and of quorrel's prelude and main-loop step.
#pragma once

#include <string>
#include <vector>

#include "conformance/test/conformance_check.h"
#include "conformance/test/screen_reader.h"

namespace conformance {

struct Step {
    enum class Kind { typed, shown, pass } kind;
    std::vector<std::string> fields;  // shown: the fields standing one after the other
    std::string label;
    Row::Typed how = Row::Typed::word;
};
using Steps = std::vector<Step>;

Step typed(std::string field, std::string label, Row::Typed how = Row::Typed::word);
Step shown(std::string field, std::string label);
Step shown_together(std::vector<std::string> fields, std::string label);
Step pass(std::string label);  // moves past a label that has no value of the table

// Takes every step in turn from the screen. A step naming a field that the
// record does not have is passed over where the lines serve several tables
// (the table gives no such value), or fails the check where every value of
// the lines belongs to the table.
enum class Missing { passed_over, fails };
void walk(Row& row, ScreenReader& screen, const Steps& steps, Missing missing = Missing::passed_over);

// Lines that the core prints and vantrel shows as they are: the prelude's
// trace after the pattern, and the traced main-loop step.
Steps core_prelude_lines();
Steps core_step_lines();

// quorrel's lines from the prelude (after "PAT? " in trace mode, after the
// key's pattern otherwise) and from the traced main-loop step.
Steps quorrel_prelude_lines();
Steps quorrel_step_lines();

// One session for the table: what is typed and what the program shows, in
// the order of the example session (examples/PROGRAM/tableN.txt).
Steps vantrel_session(int table, Row& row);
Steps quorrel_session(int table, Row& row);

}  // namespace conformance
