/*
 * Builds steps and takes them against a screen. The small makers each fill one Step, the list
 * functions put steps in the order of the printed lines, and walk hands what follows each label to
 * the Row to compare. Labels repeat within a list, so a step's place in the order, not its label
 * alone, ties a field to its value.
 */
#include "conformance/test/steps.h"

#include <algorithm>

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

Steps core_prelude_lines()
{
    // PAT= stands three times: first for PAT_X0Y0, then PAT_V0W, then PAT_ST.
    return {shown("H4", "H4= "),       shown("H6", "H6= "),        shown("H8", "H8= "), shown("H0", "Hd= "),
            shown("H5", "H5= "),       shown("H7", "H7= "),        shown("H9", "H9= "), shown("X0", "X0= "),
            shown("Y0", "Y0= "),       shown("PAT_X0Y0", "PAT= "), shown("V0", "V0= "), shown("W", "W= "),
            shown("PAT_V0W", "PAT= "), shown("S", "S= "),          shown("T", "T= "),   shown("PAT_ST", "PAT= ")};
}

Steps core_step_lines()
{
    // F= is read three times, for F_ADD, F_OR and F_AND in turn; X= gives X_XOR_M first and X
    // last.
    return {pass("Results are in hexadecimal \n"),
            shown("V_CYC", "V= "),
            shown("E", "E= "),
            shown("X_XOR_M", "X= "),
            shown("Y_XOR_M", "Y= "),
            shown("F_ADD", "F= "),
            shown("G_ADD", "G= "),
            shown("F_OR", "F= "),
            shown("G_OR", "G= "),
            shown("F_AND", "F= "),
            shown("G_AND", "G= "),
            shown("X", "X= "),
            shown("Y", "Y= ")};
}

Steps quorrel_prelude_lines()
{
    return {shown("Q", "Q="),       shown("H4", "H4="),       shown("H6", "H6="),        shown("H8", "H8="),
            shown("H0", "HD="),     shown("H5", "H5="),       shown("H7", "H7="),        shown("H9", "H9="),
            shown("X0", "X0="),     shown("Y0", "Y0="),       shown("PAT_X0Y0", "PAT="), shown("V0", "V0="),
            shown("W", "W="),       shown("PAT_V0W", "PAT="), shown("S", "S="),          shown("T", "T="),
            shown("PAT_ST", "PAT=")};
}

Steps quorrel_step_lines()
{
    return {shown("V_CYC", "V="), shown("E", "E="),     shown("X_XOR_M", "X="),    shown("Y_XOR_M", "Y="),
            shown("F_ADD", "F="), shown("G_ADD", "G="), shown("F_OR", "F="),       shown("G_OR", "G="),
            shown("F_AND", "F="), shown("G_AND", "G="), pass("Time inside main="), shown("X", "X="),
            shown("Y", "Y=")};
}

}  // namespace conformance
