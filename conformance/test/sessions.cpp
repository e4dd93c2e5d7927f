// The example sessions step by step: what each program asks, what the
// session types, and where the table's values appear on the screen.
#include <stdexcept>
#include <string>

#include "conformance/test/steps.h"

namespace conformance {

namespace {

void append(Steps& to, const Steps& more) { to.insert(to.end(), more.begin(), more.end()); }

// The labels of a whole authentication (tables 5 and 6) in one program.
struct MessageLabels {
    std::string j, k, block, count, x, y, z;
    Steps prelude;
    Steps after_blocks;  // what the program shows between the blocks and the coda
};

// Key, prelude, the blocks (M1, M2, ... typed one by one, or M repeated
// BLOCKS times) with X and Y after each, the coda on S and T, and Z.
Steps message_session(Row& row, const MessageLabels& l)
{
    Steps steps{typed("J", l.j), typed("K", l.k)};
    append(steps, l.prelude);
    int blocks = 0;
    if (row.has("BLOCKS")) {
        steps.push_back(typed("M", l.block));
        steps.push_back(typed("BLOCKS", l.count, Row::Typed::count));
        blocks = row.count("BLOCKS");
        for (int i = 1; i <= blocks; ++i) append(steps, {shown(numbered("X", i), l.x), shown(numbered("Y", i), l.y)});
    } else {
        for (int i = 1; row.has(numbered("M", i)); ++i, ++blocks)
            append(steps,
                   {typed(numbered("M", i), l.block), shown(numbered("X", i), l.x), shown(numbered("Y", i), l.y)});
    }
    append(steps, l.after_blocks);
    if (!l.after_blocks.empty()) {
        // The state after the blocks is shown once more.
        append(steps, {shown(numbered("X", blocks), l.x), shown(numbered("Y", blocks), l.y)});
    }
    append(steps, {shown("X_S", l.x), shown("Y_S", l.y), shown("X_T", l.x), shown("Y_T", l.y), shown("Z", l.z)});
    return steps;
}

}  // namespace

Steps vantrel_session(int table, Row& row)
{
    const auto prompt = [](const std::string& name, bool leading_blank = true) {
        std::string text = leading_blank ? " Enter " : "Enter ";
        text += name;
        text += " (8 hex): \n";
        return text;
    };
    switch (table) {
    case 1:
        return {typed("X", prompt("X")), typed("Y", prompt("Y")), shown("MUL1", "mul1=  "), shown("MUL2", "mul2=  "),
                shown("MUL2A", "mul2a= ")};
    case 2:
        return {typed("X", prompt("X")), typed("Y", prompt("Y")), shown("BYT_X", "byt upper= "),
                shown("BYT_Y", "byt lower= "), shown("PAT", "pat= ")};
    case 3: {
        Steps steps{typed("J1", prompt("J1")), typed("K1", prompt("K1")), typed("P", "Enter P (2 hex): \n")};
        append(steps, core_prelude_lines());
        return steps;
    }
    case 4: {
        Steps steps;
        for (const char* name : {"A", "B", "C", "D", "V", "W", "X0", "Y0", "M"})
            steps.push_back(typed(name, prompt(name, false)));
        append(steps, core_step_lines());
        steps.push_back(shown("Z", "Z= "));
        return steps;
    }
    case 5:
    case 6: {
        MessageLabels l{prompt("J"), prompt("K"), prompt("M"), " Enter number of repeated message blocks: \n",
                        "X= ",       "Y= ",       "Z= ",       core_prelude_lines(),
                        {}};
        if (table == 6) l.after_blocks = {pass(" Press a key to proceed \n")};
        return message_session(row, l);
    }
    }
    throw std::invalid_argument("no table " + std::to_string(table));
}

Steps quorrel_session(int table, Row& row)
{
    switch (table) {
    case 1:
        return {typed("X", "X? "), typed("Y", "Y? "), shown("MUL1", "MUL1="), shown("MUL2", "MUL2="),
                shown("MUL2A", "MUL2A=")};
    case 2:
        return {typed("X", "X? "), typed("Y", "Y? "), shown_together({"BYT_X", "BYT_Y"}, "BYT="),
                shown("PAT", "PAT=")};
    case 3: {
        // Test 2 takes J1 and K1 as X and Y, the pattern as a decimal reply,
        // and lists the prelude's results once more at its end.
        Steps steps{typed("J1", "X? "), typed("K1", "Y? "), typed("P", "PAT? ", Row::Typed::number)};
        append(steps, quorrel_prelude_lines());
        for (const char* name : {"X0", "Y0", "V0", "W", "S", "T"})
            steps.push_back(shown(name, std::string(name) + "="));
        return steps;
    }
    case 4: {
        Steps steps;
        for (const char* name : {"A", "B", "C", "D", "V", "W"})
            steps.push_back(typed(name, std::string(name) + "? "));
        append(steps, {typed("X0", "X? "), typed("Y0", "Y? "), typed("M", "M? ")});
        append(steps, quorrel_step_lines());
        return steps;  // quorrel's test 3 shows no Z
    }
    case 5:
    case 6:
        return message_session(row, {"J? ",
                                     "K? ",
                                     "MESSAGE? ",
                                     "ENTER NUMBER OF REPEATED MESSAGE BLOCKS",
                                     "X=",
                                     "Y=",
                                     "Z=",
                                     quorrel_prelude_lines(),
                                     {}});
    }
    throw std::invalid_argument("no table " + std::to_string(table));
}

}  // namespace conformance
