// The words in the expected screens of the transcripts, recomputed with the
// core alone: key schedule, steps and coda for the keys and blocks that the
// cases' inputs type, and the relations that hold between choices 4 and 5.
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "maa/hex.h"
#include "maa/mainloop.h"
#include "maa/prelude.h"
#include "maa_test/recording_trace.h"
#include "testsupport/text.h"
#include "testsupport/transcripts.h"

namespace {

using maa::Word;
using maa_test::RecordingTrace;

// The expected screen of a transcript.
std::string screen(const std::string& name) { return testsupport::read_transcript(VANTREL_TRANSCRIPTS, name).screen; }

std::string xy_line(const maa::State& st) { return "X= " + maa::hex(st.x) + "  Y= " + maa::hex(st.y) + "\n"; }

// How a dialogue shows the state: choice 4 after each block; choice 5 in
// display mode after each block and once more after them, in timing mode
// only after them. Then both show the state after each coda step.
enum class Shown { choice4, display, timing };

struct Message {
    std::string trace;            // of the prelude and abcd
    std::vector<std::string> xy;  // the X/Y lines in order
    Word z;
};

Message authenticate(Word j, Word k, const std::vector<Word>& blocks, Shown shown)
{
    maa::State st;
    RecordingTrace out;
    maa::open_message(st, j, k, out);
    Message msg{out.text, {}, 0};
    for (Word m : blocks) {
        maa::mainloop2(st, m);
        if (shown != Shown::timing) msg.xy.push_back(xy_line(st));
    }
    if (shown != Shown::choice4) msg.xy.push_back(xy_line(st));
    maa::mainloop2(st, st.s);
    msg.xy.push_back(xy_line(st));
    maa::mainloop2(st, st.t);
    msg.xy.push_back(xy_line(st));
    msg.z = st.x ^ st.y;
    return msg;
}

struct Case {
    const char* transcript;
    Word j, k;
    std::vector<Word> blocks;
    Shown shown;
};

TEST(TranscriptValues, MessagesAgreeWithTheCore)
{
    const Case cases[] = {
        {"test4_one_block", 0x80018001, 0x80018000, {0}, Shown::choice4},
        {"test4_three_blocks", 0xE6A12F07, 0x9D15C437, {0xC1A60A87, 0x0A12DE67, 0xC1A60A87}, Shown::choice4},
        {"test4_same_block_twice", 0xE6A12F07, 0x9D15C437, {0xC1A60A87, 0xC1A60A87}, Shown::choice4},
        {"test4_then_test3", 0x00FF00FF, 0x0000FFFF, {0x11111111}, Shown::choice4},
        {"test5_display_one_block", 0x80018001, 0x80018000, {0}, Shown::display},
        {"test5_display_two_blocks", 0xE6A12F07, 0x9D15C437, {0xC1A60A87, 0xC1A60A87}, Shown::display},
        {"test5_display_count_zero_and_below", 0x01234567, 0x89ABCDEF, {}, Shown::display},
        {"test5_timing", 0x80018001, 0x80018000, std::vector<Word>(1000, 0), Shown::timing},
        {"test5_timing_count_zero", 0x80018001, 0x80018000, {}, Shown::timing},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.transcript);
        const std::string text = screen(c.transcript);
        const Message msg = authenticate(c.j, c.k, c.blocks, c.shown);
        std::vector<std::string> lines{msg.trace};
        lines.insert(lines.end(), msg.xy.begin(), msg.xy.end());
        // The Z line of choice 5 ends in a blank, that of choice 4 does not.
        lines.push_back("Z= " + maa::hex(msg.z) + (c.shown == Shown::choice4 ? "\n" : " \n"));
        EXPECT_TRUE(testsupport::in_order(text, lines)) << text;
    }
}

TEST(TranscriptValues, ChoiceFiveInDisplayModeEqualsChoiceFourWithTheSameBlocks)
{
    const auto tail_lines = [](const std::string& text) {
        std::vector<std::string> lines;
        std::istringstream in(text.substr(text.find("D= 7DFEFBFF")));
        std::string line;
        while (std::getline(in, line))
            if (line.rfind("X= ", 0) == 0 || line.rfind("Z= ", 0) == 0) lines.push_back(line);
        return lines;
    };
    struct Pair {
        const char* four;
        const char* five;
    };
    for (const Pair p : {Pair{"test4_one_block", "test5_display_one_block"},
                         Pair{"test4_same_block_twice", "test5_display_two_blocks"}}) {
        SCOPED_TRACE(p.five);
        std::vector<std::string> four = tail_lines(screen(p.four));
        const std::vector<std::string> five = tail_lines(screen(p.five));
        // Choice 5 repeats the line of the last block, and its Z line ends in a blank.
        four.insert(four.end() - 3, four[four.size() - 4]);
        four.back() += " ";
        EXPECT_EQ(five, four);
    }
}

TEST(TranscriptValues, PreludeTestsAgreeWithTheCore)
{
    struct Prelude {
        Word j1, k1;
        std::uint16_t p;
        const char* typed_p;  // the line typed at the prompt
    };
    const std::string text = screen("test2_prelude");
    for (const Prelude& c : {Prelude{0x100, 0x80, 0x01, "01"}, Prelude{0x00FF1234, 0x56789ABC, 0x2A, "2a"},
                             Prelude{0x12345678, 0, 0x2345, "12345"}}) {
        maa::State st;
        RecordingTrace out;
        out.answers = {c.p};
        maa::prelude(st, c.j1, c.k1, maa::PreludeMode::test, out);
        const std::string prompt = "Enter P (2 hex): \n";
        std::string expected = out.text;
        expected.insert(expected.find(prompt) + prompt.size(), std::string(c.typed_p) + "\n");
        EXPECT_NE(text.find(expected), std::string::npos) << expected;
    }
}

TEST(TranscriptValues, TracedStepsAgreeWithTheCore)
{
    // After choice 2 on J1 = 01020304, K1 = 05060708 (P typed 0), choice 3
    // steps on X = J1, Y = K1, the W of that prelude, V and M still zero.
    maa::State st;
    RecordingTrace out;  // P is answered 0
    maa::prelude(st, 0x01020304, 0x05060708, maa::PreludeMode::test, out);
    st.x = 0x01020304;
    st.y = 0x05060708;
    out.text.clear();
    maa::abcd(st, out);
    out.print("Press 1 to enter A,B,C,D,V,W,X0,Y0,M else <RET> for standard ABCD \n");
    maa::mainloop1(st, st.m, out);
    const std::string text = screen("test3_after_test2");
    EXPECT_NE(text.find(out.text + "Z= " + maa::hex(st.x ^ st.y) + "\n"), std::string::npos);
}

}  // namespace
