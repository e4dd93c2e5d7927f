#include "conformance/test/steps.h"

#include <algorithm>
#include <string_view>

#include "value_table/value_table.h"

namespace conformance {

Step typed(std::string field, std::string label, Row::Typed how)
{
    return {Step::Kind::typed, {std::move(field)}, std::move(label), how};
}

Step shown(std::string field, std::string label) { return {Step::Kind::shown, {std::move(field)}, std::move(label)}; }

Step shown_together(std::vector<std::string> fields, std::string label)
{
    return {Step::Kind::shown, std::move(fields), std::move(label)};
}

Step pass(std::string label) { return {Step::Kind::pass, {}, std::move(label)}; }

void walk(Row& row, ScreenReader& screen, const Steps& steps, Missing missing)
{
    for (const Step& step : steps) {
        // A pass step has no fields, and all_of over nothing is true, so it is always taken. A
        // step with several fields counts as present only if the record has every one.
        const bool present =
            std::all_of(step.fields.begin(), step.fields.end(), [&](const auto& f) { return row.has(f); });
        // The label is not looked for either, so the screen stays where the last step left it.
        if (!present && missing == Missing::passed_over) continue;
        switch (step.kind) {
        case Step::Kind::typed:
            row.expect_typed(step.fields.front(), step.label, screen.after(step.label), step.how);
            break;
        case Step::Kind::shown: row.expect_shown(step.fields, step.label, screen.after(step.label)); break;
        case Step::Kind::pass: screen.skip(step.label); break;
        }
    }
}

namespace {

// The prelude's words that a program prints in the trace of a prelude of
// words typed as they are (Table 3's), in the order it prints them, each
// under the label the table of the values gives for that program.
Steps prelude_lines(std::string_view value_table::PreludeWord::*label)
{
    Steps steps;
    for (const auto& word : value_table::prelude_words)
        if (!word.from_key && !(word.*label).empty())
            steps.push_back(shown(std::string(word.table_field), std::string(word.*label)));
    return steps;
}

}  // namespace

Steps core_prelude_lines() { return prelude_lines(&value_table::PreludeWord::vantrel_label); }

Steps core_step_lines()
{
    Steps steps{pass("Results are in hexadecimal \n")};
    for (const auto& result : value_table::step_results)
        if (!result.vantrel_label.empty())
            steps.push_back(shown(std::string(result.table_field), std::string(result.vantrel_label)));
    return steps;
}

Steps quorrel_prelude_lines() { return prelude_lines(&value_table::PreludeWord::quorrel_label); }

Steps quorrel_step_lines()
{
    Steps steps;
    for (const auto& result : value_table::step_results) {
        // quorrel times the two products and prints the time before them.
        if (result.op == "mul1") steps.push_back(pass("Time inside main="));
        if (!result.quorrel_label.empty())
            steps.push_back(shown(std::string(result.table_field), std::string(result.quorrel_label)));
    }
    return steps;
}

}  // namespace conformance
