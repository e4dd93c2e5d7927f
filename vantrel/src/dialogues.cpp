#include "vantrel/dialogues.h"

#include <cstdio>
#include <ostream>
#include <string>

#include "maa/hex.h"
#include "maa/mainloop.h"
#include "maa/prelude.h"
#include "page_protocol/picture_feed.h"
#include "vantrel/picture_words.h"

namespace vantrel {

namespace {

using maa::print_word;

// The X/Y line of tests 4 and 5; marked as the line of the step's last two
// results when the step is reported (a mark no report takes would go to the
// next one).
void print_xy(const maa::State& st, Console& con, bool marked = false)
{
    if (marked) con.mark("X_MUL1");
    print_word(con, "X= ", st.x);
    if (marked) con.mark("Y_MUL2A");
    print_word(con, "  Y= ", st.y, "\n");
}

// Steps 1 to 4 of tests 4 and 5: key, prelude, start state, constants.
void key_and_prelude(ProgramState& ps, Console& con, int test)
{
    maa::State& st = ps.st;
    st.x = con.read_hex32(" Enter J (8 hex): \n");
    st.y = con.read_hex32(" Enter K (8 hex): \n");
    const maa::PreludeValues values = maa::open_message(st, st.x, st.y, con);
    if (ps.picture) ps.picture->prelude(test, prelude_words(values, false));
}

// One untraced step on block m and the X/Y line after it: the silent step;
// with a picture, the step that keeps its values (it leaves the same state),
// which go to report once the line that prints X and Y is marked.
template <class Report>
void untraced_step(ProgramState& ps, Console& con, maa::Word m, Report report)
{
    if (!ps.picture) {
        maa::mainloop2(ps.st, m);
        print_xy(ps.st, con);
        return;
    }
    const maa::StepValues values = maa::run_step(ps.st, m);
    print_xy(ps.st, con, true);
    report(step_words(values));
}

// Z = X xor Y, printed with the tail given, and reported to the picture.
void print_z(ProgramState& ps, Console& con, int test, const char* tail)
{
    maa::State& st = ps.st;
    st.z = st.x ^ st.y;
    print_word(con, "Z", "Z= ", st.z, tail);
    if (ps.picture) ps.picture->z(test, st.z);
}

std::string fixed_6_2(double value)
{
    char buf[64];
    std::snprintf(buf, sizeof buf, "%6.2f", value);
    return buf;
}

// The coda: one step on S, one on T, each followed by the X/Y line.
void coda(ProgramState& ps, Console& con, int test)
{
    maa::State& st = ps.st;
    for (const char on : {'S', 'T'}) {
        untraced_step(ps, con, on == 'S' ? st.s : st.t,
                      [&](const page_protocol::StepWords& w) { ps.picture->coda_step(test, on, w); });
    }
}

}  // namespace

std::int16_t menu1(Console& con)
{
    con.print(" Press a key for menu\n");
    con.read_key();
    con.print(" 1 Test small functions (Tables 1,2)\n");
    con.print(" 2 Test prelude (Table 3)\n");
    con.print(" 3 Test main (Table 4)\n");
    con.print(" 4 Test prelude + main + coda (Table 5)\n");
    con.print(" 5 Test and timing of repeated message blocks (Table 6)\n");
    con.print(" 6 Quit to C \n");
    return con.read_dec16("");
}

void menu_loop(ProgramState& ps, Console& con, SecondsClock& clock)
{
    ps.t5 = 0;
    std::int16_t choice = 0;
    do {
        choice = menu1(con);
        con.print("Note all results (except time) are in hexadecimal \n");
        switch (choice) {
        case 1: test_small_functions(ps, con); break;
        case 2: test_prelude(ps, con); break;
        case 3: test_main(ps, con); break;
        case 4: test_prelude_main_coda(ps, con); break;
        case 5: test_repeated_blocks(ps, con, clock); break;
        default: break;
        }
    } while (choice != 6);
}

void test_small_functions(ProgramState& ps, Console& con)
{
    maa::State& st = ps.st;
    st.x = con.read_hex32(" Enter X (8 hex): \n");
    st.y = con.read_hex32(" Enter Y (8 hex): \n");

    const maa::WordCarry sum = maa::add32(st.x, st.y);
    st.sum = sum.word;
    print_word(con, "Sum= ", st.sum);
    print_word(con, "  Carry= ", sum.carry, " \n");
    const maa::WordCarry twice = maa::dbl32(st.x);
    st.sum = twice.word;
    print_word(con, "2*X= ", st.sum);
    print_word(con, "  Carry= ", twice.carry, "\n");
    print_word(con, "Product= ", st.x * st.y, "\n");

    const auto x2 = static_cast<std::uint16_t>(maa::lower_half(st.x));
    const auto y2 = static_cast<std::uint16_t>(maa::lower_half(st.y));
    maa::Word prod = y2;
    print_word(con, "y2long= ", prod, "\n");
    prod = maa::Word{x2} * maa::Word{y2};
    print_word(con, "Productx2y2= ", prod, "\n");

    maa::mul32(st, st.x, st.y);
    print_word(con, "mul32 upper= ", st.u);
    print_word(con, "  mul32 lower= ", st.l, " \n");
    print_word(con, "cyc= ", maa::cyc(st.x), "\n");
    print_word(con, "mul1=  ", maa::mul1(st, st.x, st.y), "\n");
    print_word(con, "mul2=  ", maa::mul2(st, st.x, st.y), "\n");
    print_word(con, "mul2a= ", maa::mul2a(st, st.x, st.y), "\n");
    maa::byt(st, st.x, st.y);
    print_word(con, "byt upper= ", st.u);
    print_word(con, "  byt lower= ", st.l, "\n");
    print_word(con, "pat= ", st.pat, "\n");
}

void test_prelude(ProgramState& ps, Console& con)
{
    maa::State& st = ps.st;
    st.x = con.read_hex32(" Enter J1 (8 hex): \n");
    st.y = con.read_hex32(" Enter K1 (8 hex): \n");
    const maa::PreludeValues values = maa::prelude(st, st.x, st.y, maa::PreludeMode::test, con);
    if (ps.picture) ps.picture->prelude(2, prelude_words(values, true));
}

void inmain(ProgramState& ps, Console& con)
{
    maa::State& st = ps.st;
    maa::abcd(st, con);
    con.print("Press 1 to enter A,B,C,D,V,W,X0,Y0,M else <RET> for standard ABCD \n");
    if (con.read_key() != '1') return;
    st.a = con.read_hex32("Enter A (8 hex): \n");
    st.b = con.read_hex32("Enter B (8 hex): \n");
    con.print("NOT(8)=FFFFFFF7,NOT(4)=FFFFFFFB,NOT(6)=FFFFFFF9,NOT(3)=FFFFFFFC \n");
    con.print("NOT(1)=FFFFFFFE,NOT(2*)=7FFFFFFD,NOT(2)=FFFFFFFD \n");
    st.c = con.read_hex32("Enter C (8 hex): \n");
    st.d = con.read_hex32("Enter D (8 hex): \n");
    st.v = con.read_hex32("Enter V (8 hex): \n");
    st.w = con.read_hex32("Enter W (8 hex): \n");
    st.x = con.read_hex32("Enter X0 (8 hex): \n");
    st.y = con.read_hex32("Enter Y0 (8 hex): \n");
    st.m = con.read_hex32("Enter M (8 hex): \n");
}

void test_main(ProgramState& ps, Console& con)
{
    maa::State& st = ps.st;
    inmain(ps, con);
    const maa::StepValues values = maa::mainloop1(st, st.m, con);
    if (ps.picture) ps.picture->step(3, 1, step_words(values));
    print_z(ps, con, 3, "\n");
}

void test_prelude_main_coda(ProgramState& ps, Console& con)
{
    maa::State& st = ps.st;
    key_and_prelude(ps, con, 4);
    int block = 0;
    do {
        st.m = con.read_hex32(" Enter M (8 hex): \n");
        ++block;
        untraced_step(ps, con, st.m, [&](const page_protocol::StepWords& w) { ps.picture->step(4, block, w); });
        con.print("Press 1 for coda else <RET> for another message \n");
    } while (con.read_key() != '1');
    coda(ps, con, 4);
    print_z(ps, con, 4, "\n");
}

void time_blocks(ProgramState& ps, Console& con, SecondsClock& clock, std::int16_t nn)
{
    // The measured time and the factor of 1000 are single precision on
    // purpose: the figures printed are those of the time rounded to a float,
    // which can differ in the last digit shown from the double that
    // guesstime gives, and the timing screens keep them so.
    constexpr float thousand = 1000.0f;
    fracsec(ps.t5, clock);
    for (int ii = 1; ii <= nn; ++ii) maa::mainloop2(ps.st, ps.st.m);
    const float tf = static_cast<float>(guesstime(ps.t5, clock));
    con.print("Seconds in mainloop (guesstime)= " + fixed_6_2(static_cast<double>(tf)) + "\n");
    if (nn > 0) {
        const double per_block = static_cast<double>(tf) * static_cast<double>(thousand) / nn;
        con.print("Millisecs per message block= " + fixed_6_2(per_block) + "\n");
    } else {
        // No block ran: there is no per-block figure to give.
        con.print("Millisecs per message block=   none (no block run)\n");
    }
}

void test_repeated_blocks(ProgramState& ps, Console& con, SecondsClock& clock)
{
    maa::State& st = ps.st;
    key_and_prelude(ps, con, 5);
    st.m = con.read_hex32(" Enter M (8 hex): \n");
    const std::int16_t nn = con.read_dec16(" Enter number of repeated message blocks: \n");
    con.print(" Press 1 to display X,Y values for each block else RET to measure time\n");
    const char disp = con.read_key();
    if (disp == '1') {
        for (int ii = 1; ii <= nn; ++ii) {
            untraced_step(ps, con, st.m, [&](const page_protocol::StepWords& w) { ps.picture->step(5, ii, w); });
        }
        con.print(" Press a key to proceed \n");
        con.read_key();
    } else {
        time_blocks(ps, con, clock, nn);
    }
    print_xy(st, con);
    coda(ps, con, 5);
    // This Z line ends in a blank and the line end; those of tests 3 and 4
    // end without the blank. Each test's screen is kept as it has always
    // been, byte for byte, so the difference stays.
    print_z(ps, con, 5, " \n");
}

int run_vantrel(ProgramState& ps, Console& con, SecondsClock& clock, std::ostream& err)
{
    return platform::run_to_end("vantrel", err, [&] {
        menu_loop(ps, con, clock);
        con.flush();
    });
}

}  // namespace vantrel
