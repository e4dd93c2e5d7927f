// The prelude, main-loop steps and coda of quorrel against the word-level
// core, on random keys and messages, through the dialogues that run them.
#include <gtest/gtest.h>

#include <cstdio>
#include <random>
#include <regex>
#include <string>
#include <vector>

#include "maa/hex.h"
#include "maa/mainloop.h"
#include "maa/prelude.h"
#include "maa/state.h"
#include "maa/trace.h"
#include "maa_test/recording_trace.h"
#include "quorrel/algorithm.h"
#include "quorrel/cells.h"
#include "quorrel/dialogues.h"
#include "quorrel/test/scripted.h"
#include "testsupport/text.h"

namespace {

using namespace quorrel;
using maa::Word;
using maa_test::RecordingTrace;
using quorrel_test::Scripted;

std::uint32_t draw(std::mt19937& gen) { return static_cast<std::uint32_t>(gen()); }

std::string hex8(Word w)
{
    // Eight digits and the terminator.
    char text[9];
    std::snprintf(text, sizeof text, "%08X", w);
    return text;
}

// "X=12 34 56 78 " for the word 12345678.
std::string shown(const std::string& label, Word w)
{
    // Matches how quorrel prints a word of byte cells: every pair is followed by a blank, the last
    // one too.
    const std::string h = hex8(w);
    return label + h.substr(0, 2) + " " + h.substr(2, 2) + " " + h.substr(4, 2) + " " + h.substr(6, 2) + " ";
}

// The lines of output that start with one of the labels, in order.
std::vector<std::string> lines_starting(const std::string& output, const std::vector<std::string>& labels)
{
    std::vector<std::string> found;
    for (const auto& line : testsupport::lines_of(output))
        for (const auto& label : labels)
            if (line.rfind(label, 0) == 0) {
                // A line is taken once, even if more than one label fits it.
                found.push_back(line);
                break;
            }
    return found;
}

// The word printed after the label in a trace.
Word traced_value(const std::string& trace, const std::string& label)
{
    // Finds the first place the label occurs, so a label that repeats in the trace gives its
    // earliest value.
    const auto at = trace.find(label);
    return static_cast<Word>(std::stoul(trace.substr(at + label.size()), nullptr, 16));
}

// Every "L= value" of a trace, in order.
std::vector<std::pair<std::string, Word>> traced_values(const std::string& trace)
{
    std::vector<std::pair<std::string, Word>> found;
    // A label starts with a capital and is followed by an equals sign, one blank and upper-case
    // hex digits.
    const std::regex labelled("([A-Z][A-Za-z0-9]*)= ([0-9A-F]+)");
    for (auto it = std::sregex_iterator(trace.begin(), trace.end(), labelled); it != std::sregex_iterator(); ++it)
        found.emplace_back((*it)[1], static_cast<Word>(std::stoul((*it)[2], nullptr, 16)));
    return found;
}

// The six words that the prelude hands on to the main loop and coda must match the core's state.
void expect_prelude_words(const Cells& cell, const maa::State& st)
{
    EXPECT_EQ(word_value(cell, base::x0), st.x0);
    EXPECT_EQ(word_value(cell, base::y0), st.y0);
    EXPECT_EQ(word_value(cell, base::v0), st.v0);
    EXPECT_EQ(word_value(cell, base::w), st.w);
    EXPECT_EQ(word_value(cell, base::s), st.s);
    EXPECT_EQ(word_value(cell, base::t), st.t);
}

Word random_key_half(std::mt19937& gen)
{
    // Often all 00 and FF bytes, to drive the conditioning.
    Word w = 0;
    for (int i = 0; i < 4; ++i) {
        // Each byte is 00, FF or random with about equal chance.
        const unsigned kind = draw(gen) % 3;
        w = (w << 8) | (kind == 0 ? 0x00u : kind == 1 ? 0xFFu : (draw(gen) & 0xFFu));
    }
    // About half the halves are fully random instead, so ordinary keys are covered as well.
    return draw(gen) % 2 ? w : static_cast<Word>(draw(gen));
}

TEST(Authentication, WholeMessagesAgreeWithTheCore)
{
    // The seed is fixed, so every run of the test draws the same keys and messages.
    std::mt19937 gen(20240);
    for (int run = 0; run < 200; ++run) {
        const Word j = random_key_half(gen), k = random_key_half(gen);
        // One to four blocks.
        std::vector<Word> blocks(1 + draw(gen) % 4);
        for (auto& m : blocks) m = static_cast<Word>(draw(gen));
        // Names the key in a failure message, so the failing draw can be found.
        SCOPED_TRACE("J=" + hex8(j) + " K=" + hex8(k));

        // Test 4: key, standard constants, the blocks, then the coda.
        std::string replies = hex8(j) + "\n" + hex8(k) + "\n\n";
        // After each block comes an answer: 0 goes on to another block, 1 ends the message.
        for (std::size_t i = 0; i < blocks.size(); ++i)
            replies += hex8(blocks[i]) + (i + 1 < blocks.size() ? "\n0\n" : "\n1\n");
        Scripted session(replies);
        test_prelude_main_coda(session.state, session.console);

        maa::State st;
        maa::DiscardTrace quiet;
        // Sets up the core's state from the same key, so that mainloop2 can then be fed the same
        // blocks one by one.
        maa::open_message(st, j, k, quiet);
        expect_prelude_words(session.state.cell, st);
        std::vector<std::string> want;
        for (Word m : blocks) {
            maa::mainloop2(st, m);
            // X and Y are expected after every block, so a mismatch shows the block where the two
            // part.
            want.push_back(shown("X=", st.x));
            want.push_back(shown("Y=", st.y));
        }
        // The coda is two more steps with S and T as the blocks. The list copies both values
        // before the loop starts.
        for (Word m : {st.s, st.t}) {
            maa::mainloop2(st, m);
            want.push_back(shown("X=", st.x));
            want.push_back(shown("Y=", st.y));
        }
        want.push_back(shown("Z=", st.x ^ st.y));
        EXPECT_EQ(lines_starting(session.out.str(), {"X=", "Y=", "Z="}), want);
        // The coda's last block was T, so T is what remains in M.
        EXPECT_EQ(word_value(session.state.cell, base::m), st.t);
    }
}

TEST(Authentication, TracedPreludeWithTypedPatternAgreesWithTheCoreTestMode)
{
    std::mt19937 gen(99);
    for (int run = 0; run < 300; ++run) {
        const Word j = random_key_half(gen), k = random_key_half(gen);
        // Every third pattern stays within 8 bits, the range byt itself can produce; the others
        // use all 16.
        const std::uint16_t p =
            run % 3 == 0 ? static_cast<std::uint16_t>(draw(gen) & 0xFF) : static_cast<std::uint16_t>(draw(gen));
        SCOPED_TRACE("J1=" + hex8(j) + " K1=" + hex8(k) + " P=" + std::to_string(p));
        Scripted session(hex8(j) + "\n" + hex8(k) + "\n" + std::to_string(p) + "\n");
        test_prelude(session.state, session.console);

        maa::State st;
        RecordingTrace trace;
        // The core asks for the pattern in this mode, and the recording trace answers with the
        // number typed above.
        trace.answers = {p};
        maa::prelude(st, j, k, maa::PreludeMode::test, trace);
        expect_prelude_words(session.state.cell, st);
        const Cells& cell = session.state.cell;
        // The H words are intermediate values, so the core's are read back from its trace text and
        // not from its state.
        EXPECT_EQ(word_value(cell, base::h4), traced_value(trace.text, "H4= "));
        EXPECT_EQ(word_value(cell, base::h6), traced_value(trace.text, "H6= "));
        EXPECT_EQ(word_value(cell, base::h8), traced_value(trace.text, "H8= "));
        EXPECT_EQ(word_value(cell, base::hd), traced_value(trace.text, "Hd= "));
        EXPECT_EQ(word_value(cell, base::h5), traced_value(trace.text, "H5= "));
        EXPECT_EQ(word_value(cell, base::h7), traced_value(trace.text, "H7= "));
        EXPECT_EQ(word_value(cell, base::h9), traced_value(trace.text, "H9= "));
        // Q is the square of P + 1 modulo 2^32. The unsigned arithmetic wraps: P = 65535 gives
        // 65536 * 65536, which is 0.
        EXPECT_EQ(word_value(cell, base::q), static_cast<Word>((p + 1u) * (p + 1u)));
        // The first PAT= line is the pattern of conditioning the typed words.
        const auto pat_lines = lines_starting(session.out.str(), {"PAT="});
        // Stops the test here if a line is lacking, since both are indexed below.
        ASSERT_GE(pat_lines.size(), 2u);
        EXPECT_EQ(pat_lines[0], shown("PAT=", traced_value(trace.text, "P= ")));
        // The second line shows P + 1 in decimal, with a blank in the place of the sign.
        EXPECT_EQ(pat_lines[1], "PAT= " + std::to_string(p + 1) + " ");
    }
}

TEST(Authentication, TypedPatternBeyond16BitsGivesTheSquareModulo2To32)
{
    // The core takes only 16 bits of P; here Q is checked on its own.
    const struct {
        const char* reply;
        const char* decimal_line;
        Word q;
    } cases[] = {
        {"65535", "PAT= 65536 ", 0x00000000},    // 2^32 mod 2^32
        {"46340", "PAT= 46341 ", 0x80001219},    // first square above 2^31
        {"100000", "PAT= 100001 ", 0x540EF141},  // 10000200001 mod 2^32
        {"-5", "PAT=-4 ", 16},
        {"2147483647", "PAT=-2147483648 ", 0},  // P + 1 wraps; 2^62 mod 2^32
        {"", "PAT= 1 ", 1},
    };
    // The key is the same in every case, as only the typed pattern matters to Q.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.reply);
        Scripted session(std::string("12345678\n9ABCDEF0\n") + c.reply + "\n");
        test_prelude(session.state, session.console);
        EXPECT_EQ(word_value(session.state.cell, base::q), c.q);
        // A blank or a minus after the equals sign marks the decimal line and leaves out the
        // hexadecimal ones. at(0) throws when there is no such line, which fails the test.
        EXPECT_EQ(lines_starting(session.out.str(), {"PAT= ", "PAT=-"}).at(0), c.decimal_line);
    }
}

TEST(Authentication, TracedStepAgreesWithTheCoreTracedStep)
{
    std::mt19937 gen(4);
    for (int run = 0; run < 200; ++run) {
        maa::State st;
        // The order of this array is the order in which the replies are typed: the constants, V
        // and W, X and Y, then the block.
        Word* typed[] = {&st.a, &st.b, &st.c, &st.d, &st.v, &st.w, &st.x, &st.y, &st.m};
        std::string replies;
        for (Word* w : typed) {
            *w = static_cast<Word>(draw(gen));
            // The same draw goes into the core's state and into the replies, so both sides start
            // from equal words.
            replies += hex8(*w) + "\n";
        }
        Scripted session(replies);
        test_main(session.state, session.console);

        // The core prints V, E, X, Y, F, G three times, X, Y, two values to
        // some lines; quorrel prints the same values one to a line.
        RecordingTrace trace;
        maa::mainloop1(st, st.m, trace);
        std::vector<std::string> want;
        // The trace has a blank after the equals sign where quorrel has none, so the label is put
        // together anew.
        for (const auto& [label, value] : traced_values(trace.text)) want.push_back(shown(label + "=", value));
        // V, E, X and Y, three pairs of F and G, then X and Y: 4 + 6 + 2 = 12. Without this check
        // a trace that failed to parse could shorten the list unnoticed.
        ASSERT_EQ(want.size(), 12u);
        EXPECT_EQ(lines_starting(session.out.str(), {"V=", "E=", "X=", "Y=", "F=", "G="}), want);
        // V stays rotated after the step, ready for the next one, so the stored word is compared
        // as well as the printed one.
        EXPECT_EQ(word_value(session.state.cell, base::v), st.v);
    }
}

}  // namespace
