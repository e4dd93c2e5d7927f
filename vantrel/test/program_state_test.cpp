// The program-wide state that a run is handed: the words the dialogues
// leave in it, and the picture feed it holds, which hears each prelude and
// step with the state that the step started from.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "maa/mainloop.h"
#include "maa/prelude.h"
#include "maa/trace.h"
#include "page_protocol/picture_feed.h"
#include "vantrel/program_state.h"
#include "vantrel/test/scripted_session.h"

namespace {

using maa::Word;

constexpr Word key_j = 0xE6A12F07, key_k = 0x9D15C437;
constexpr std::array<Word, 3> blocks = {0xC1A60A87, 0x0A12DE67, 0xC1A60A87};

// Test 4 on the key and the blocks above, then the coda and choice 6.
const std::string test4_input = "\n4\nE6A12F07\n9D15C437\nC1A60A87\n\n0A12DE67\n\nC1A60A87\n1\n\n6\n";

// The core's own run of that message: the state before each of its steps
// (the blocks, then S and T) and the state at its end.
struct CoreRun {
    std::vector<maa::State> before;
    maa::State end;
};

CoreRun core_run()
{
    CoreRun run;
    maa::DiscardTrace quiet;
    maa::open_message(run.end, key_j, key_k, quiet);
    for (const Word m : blocks) {
        run.before.push_back(run.end);
        maa::mainloop2(run.end, m);
    }
    for (const bool on_s : {true, false}) {
        run.before.push_back(run.end);
        maa::mainloop2(run.end, on_s ? run.end.s : run.end.t);
    }
    run.end.z = run.end.x ^ run.end.y;
    return run;
}

// Keeps each report as a line, and the words of the steps and the prelude.
class RecordingFeed final : public page_protocol::PictureFeed {
public:
    void prelude(int test, const page_protocol::PreludeWords& words) override
    {
        reports.push_back("prelude " + std::to_string(test));
        prelude_words = words;
    }
    void step(int test, int block, const page_protocol::StepWords& words) override
    {
        reports.push_back("step " + std::to_string(test) + " " + std::to_string(block));
        steps.push_back(words);
    }
    void coda_step(int test, char on, const page_protocol::StepWords& words) override
    {
        reports.push_back("coda " + std::to_string(test) + " " + on);
        steps.push_back(words);
    }
    void z(int test, std::uint32_t value) override
    {
        reports.push_back("z " + std::to_string(test));
        z_value = value;
    }
    void printed(std::string_view /*name*/) override {}  // these sessions' consoles mark nothing

    std::vector<std::string> reports;
    std::vector<page_protocol::StepWords> steps;
    page_protocol::PreludeWords prelude_words;
    std::uint32_t z_value = 0;
};

// The text of the named value, or "(none)" when the feed gave no such name.
std::string field(const page_protocol::NamedWords& words, std::string_view name)
{
    for (const auto& [n, value] : words.fields())
        if (n == name) return value;
    return "(none)";
}

std::string hex8(Word w)
{
    char text[9];
    std::snprintf(text, sizeof text, "%08X", static_cast<unsigned>(w));
    return text;
}

TEST(ProgramState, TheWordsOfAMessageStayInTheStateTheRunWasHanded)
{
    ScriptedSession session(test4_input);
    ASSERT_EQ(session.run(std::nullopt), 0) << session.err.str();
    const maa::State expected = core_run().end;
    const maa::State& st = session.state.st;
    const struct {
        const char* name;
        Word got, want;
    } words[] = {
        {"X0", st.x0, expected.x0}, {"Y0", st.y0, expected.y0},   {"V0", st.v0, expected.v0},
        {"W", st.w, expected.w},    {"S", st.s, expected.s},      {"T", st.t, expected.t},
        {"V", st.v, expected.v},    {"X", st.x, expected.x},      {"Y", st.y, expected.y},
        {"Z", st.z, expected.z},    {"A", st.a, maa::standard_a}, {"D", st.d, maa::standard_d},
    };
    for (const auto& w : words) EXPECT_EQ(w.got, w.want) << w.name;
    EXPECT_EQ(st.m, blocks.back());  // the last block typed
}

TEST(ProgramState, ThePictureFeedItHoldsHearsEachStepWithTheStateBeforeIt)
{
    RecordingFeed feed;
    ScriptedSession session(test4_input);
    session.state.picture = &feed;
    ASSERT_EQ(session.run(std::nullopt), 0) << session.err.str();

    EXPECT_EQ(feed.reports, (std::vector<std::string>{"prelude 4", "step 4 1", "step 4 2", "step 4 3", "coda 4 S",
                                                      "coda 4 T", "z 4"}));
    const CoreRun run = core_run();
    EXPECT_FALSE(feed.prelude_words.typed);
    EXPECT_EQ(field(feed.prelude_words.words, "X0"), hex8(run.end.x0));
    EXPECT_EQ(field(feed.prelude_words.words, "T"), hex8(run.end.t));
    ASSERT_EQ(feed.steps.size(), run.before.size());
    const std::array<Word, 5> m = {blocks[0], blocks[1], blocks[2], run.end.s, run.end.t};
    for (std::size_t i = 0; i < feed.steps.size(); ++i) {
        const page_protocol::StepWords& step = feed.steps[i];
        const maa::State& before = run.before[i];
        const std::pair<const char*, Word> inputs[] = {
            {"X", before.x}, {"Y", before.y}, {"V", before.v}, {"W", before.w}, {"M", m[i]},
            {"A", before.a}, {"B", before.b}, {"C", before.c}, {"D", before.d},
        };
        for (const auto& [name, want] : inputs)
            EXPECT_EQ(field(step.inputs, name), hex8(want)) << "step " << i + 1 << ", " << name;
    }
    EXPECT_EQ(feed.z_value, run.end.z);
    EXPECT_EQ(session.state.st.z, run.end.z);
}

}  // namespace
