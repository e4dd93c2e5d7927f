/*
 * Runs the menu and its five tests, all on the one cell store in ProgramState, which is not
 * cleared between tests. Tests 4 and 5 share an opening, key_and_prelude, and an ending, coda,
 * with message steps between them; each step continues from the X and Y that the one before left
 * in the cells. When a picture is attached, the values of preludes and steps are also sent to it,
 * after their lines have been printed.
 */
#include "quorrel/dialogues.h"

#include <string>

#include "page_protocol/picture_feed.h"
#include "quorrel/algorithm.h"
#include "quorrel/picture_words.h"
#include "quorrel/procedures.h"
#include "quorrel/word_entry.h"

namespace quorrel {

namespace {

// J and K, the prelude untraced, X, Y and V from X0, Y0 and V0, and the
// constants: the opening of tests 4 and 5.
void key_and_prelude(ProgramState& state, Console& console, int test)
{
    Cells& cell = state.cell;
    inword(cell, console, "J", base::j);
    inword(cell, console, "K", base::k);
    // Takes J and K as one pair of eight cells, so both have to be entered before this call.
    const PreludeValues values = prelude(cell, console, pair::j_k, Trace::off);
    if (state.picture) state.picture->prelude(test, prelude_words(values, false));
    // The steps change X and Y, so they work on copies of the prelude's start values.
    copyword(cell, base::x, base::x0);
    copyword(cell, base::y, base::y0);
    copyword(cell, base::v, base::v0);
    setabcd(cell, console);
}

// One untraced step on M. With a picture, the step keeps its values, which
// go to report; the cells and the lines are those of the step without.
template <class Report>
void untraced_step(ProgramState& state, Console& console, Report report)
{
    // The report is called only when there is a picture, so the callers' lambdas use state.picture
    // without testing it. It runs after the step's lines, whose marks it takes.
    if (state.picture) report(step_words(untraced_mainloop_kept(state.cell, console)));
    else mainloop(state.cell, console, Trace::off);
}

// The two steps on S and T, then Z = X xor Y.
void coda(ProgramState& state, Console& console, int test)
{
    Cells& cell = state.cell;
    for (const char on : {'S', 'T'}) {
        // S and then T take the place of the message in M, so the last message block is gone after
        // the coda. The step on T starts from the result of the step on S.
        copyword(cell, base::m, on == 'S' ? base::s : base::t);
        untraced_step(state, console,
                      [&](const page_protocol::StepWords& w) { state.picture->coda_step(test, on, w); });
    }
    logic(cell, base::z, base::x, base::y, logic_xor);
    console.mark("Z");
    outword(cell, console, "Z=", base::z);
    if (state.picture) state.picture->z(test, word_value(cell, base::z));
}

}  // namespace

std::int16_t menu(ProgramState& state, Console& console)
{
    // Enter reads as 0 and shows the menu again, as does 7. A reply such as 40000 does not: it
    // overflows 16 bits and ends the program inside read_number16.
    do {
        console.print("1 TEST SMALL FUNCTIONS (TABLES 1,2)");
        console.end_line();
        console.print("2 TEST PRELUDE (TABLE 3)");
        console.end_line();
        console.print("3 TEST MAIN (TABLE 4)");
        console.end_line();
        console.print("4 TEST PRELUDE+MAIN+CODA (TABLE 5)");
        console.end_line();
        console.print("5 TEST REPEATED MESSAGE BLOCKS (TABLE 6)");
        console.end_line();
        console.print("6 QUIT");
        console.end_line();
        state.answer = console.read_number16("SELECT BY NUMBER ");
    } while (state.answer < 1 || state.answer > 6);
    return state.answer;
}

void test_small_functions(ProgramState& state, Console& console)
{
    Cells& cell = state.cell;
    inword(cell, console, "X", base::x);
    inword(cell, console, "Y", base::y);
    // RES is reused by the calls that follow, so each result is printed before the next one is
    // formed.
    add32(cell, base::res, base::x, base::y);
    outword(cell, console, "SUM=", base::res);
    outword(cell, console, "CARRY=", base::carry);
    mul32(cell, base::x, base::y);
    outword(cell, console, "MUL32 UPPER=", base::u);
    outword(cell, console, "MUL32 LOWER=", base::l);
    mul1(cell, base::res, base::x, base::y);
    outword(cell, console, "MUL1=", base::res);
    mul2(cell, base::res, base::x, base::y);
    outword(cell, console, "MUL2=", base::res);
    mul2a(cell, base::res, base::x, base::y);
    outword(cell, console, "MUL2A=", base::res);
    byt(cell, pair::k1_res, pair::x_y);
    outword(cell, console, "BYT=", pair::k1_res, 8);
    outword(cell, console, "PAT=", base::pat);
    logic(cell, base::res, base::x, base::y, logic_or);
    outword(cell, console, "OR=", base::res);
    logic(cell, base::res, base::x, base::y, logic_and);
    outword(cell, console, "AND=", base::res);
    logic(cell, base::res, base::x, base::y, logic_xor);
    outword(cell, console, "XOR=", base::res);
    // The result replaces X itself, so this comes last, after the functions that need X as typed.
    cyc(cell, base::x);
    outword(cell, console, "CYC=", base::x);
}

void test_prelude(ProgramState& state, Console& console)
{
    Cells& cell = state.cell;
    inword(cell, console, "X", base::x);
    inword(cell, console, "Y", base::y);
    // With the trace on, the X and Y just entered stand for J1 and K1 and are used without
    // conditioning.
    const PreludeValues values = prelude(cell, console, pair::x_y, Trace::on);
    if (state.picture) state.picture->prelude(2, prelude_words(values, true));
    // These lines are read back from the cells, not from the returned values, and so show what a
    // following step would find there.
    outword(cell, console, "X0=", base::x0);
    outword(cell, console, "Y0=", base::y0);
    outword(cell, console, "V0=", base::v0);
    outword(cell, console, "W=", base::w);
    outword(cell, console, "S=", base::s);
    outword(cell, console, "T=", base::t);
}

void test_main(ProgramState& state, Console& console)
{
    inmain(state.cell, console);
    // Called directly rather than through mainloop, which drops the values that the picture needs.
    const StepValues values = traced_mainloop(state.cell, console);
    if (state.picture) state.picture->step(3, 1, step_words(values));
}

void test_prelude_main_coda(ProgramState& state, Console& console)
{
    Cells& cell = state.cell;
    key_and_prelude(state, console, 4);
    int block = 0;
    do {
        inword(cell, console, "MESSAGE", base::m);
        outword(cell, console, "MESSAGE=", base::m);
        // This time spans the whole of untraced_step, with its printing and any report to the
        // picture, so it is wider than the "Time inside main" printed within it.
        const StartReading start = start_reading(console.read_clock());
        ++block;
        untraced_step(state, console, [&](const page_protocol::StepWords& w) { state.picture->step(4, block, w); });
        console.print("TIME OF MAIN=");
        console.print_masked(elapsed_seconds(start, console.read_clock()), "##.##");
        console.end_line();
        // Enter or 0 asks for another block; any other number, not just 1, goes on to the coda.
        // The question follows the step, so at least one block is processed.
        state.answer = console.read_number16("PRESS 1 FOR CODA ELSE RET FOR MORE MESSAGE");
    } while (state.answer == 0);
    coda(state, console, 4);
}

void test_repeated_blocks(ProgramState& state, Console& console)
{
    Cells& cell = state.cell;
    key_and_prelude(state, console, 5);
    inword(cell, console, "MESSAGE", base::m);
    // M is entered once and serves every block. A count of 0, which Enter gives, or below runs no
    // step, and the coda then starts straight from the prelude's values.
    const std::int16_t blocks = console.read_number16("ENTER NUMBER OF REPEATED MESSAGE BLOCKS");
    // A counter wider than the count, so that a count of 32767 ends.
    for (std::int32_t block = 1; block <= blocks; ++block)
        untraced_step(state, console, [&](const page_protocol::StepWords& w) { state.picture->step(5, block, w); });
    coda(state, console, 5);
}

void menu_loop(ProgramState& state, Console& console)
{
    for (;;) {
        switch (menu(state, console)) {
        case 1: test_small_functions(state, console); break;
        case 2: test_prelude(state, console); break;
        case 3: test_main(state, console); break;
        case 4: test_prelude_main_coda(state, console); break;
        case 5: test_repeated_blocks(state, console); break;
        // Only 6 arrives here, since menu returns nothing outside 1 to 6. The line is printed and
        // the loop ends without reading a reply.
        default:
            console.print("PRESS RETURN");
            console.end_line();
            return;
        }
    }
}

int run_quorrel(ProgramState& state, Console& console, std::ostream& err)
{
    return platform::run_to_end("quorrel", err, [&] {
        console.text_mode();
        console.clear_screen();
        menu_loop(state, console);
        // Sends out text still held back, and does so inside the callback, so that a write failure
        // at the very end still raises ProgramEnd there.
        console.flush();
    });
}

}  // namespace quorrel
