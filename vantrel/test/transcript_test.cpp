// Whole sessions as data: each transcripts/NAME.in is fed to the program
// through the scripted console, and everything it prints must equal
// transcripts/NAME.out exactly. NAME.clock, where present, is the script of
// the clock of whole seconds ("SECOND READS" lines); without it the clock
// must not be read. A session ends with choice 6 (status 0), except those
// named eof_*, which run out of input (status 1, with the note on stderr).
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "scripted_clock.h"
#include "vantrel/dialogues.h"
#include "vantrel/script_console.h"

namespace {

namespace fs = std::filesystem;

const fs::path dir = VANTREL_TRANSCRIPTS;

std::string slurp(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in) throw std::runtime_error("cannot read " + path.string());
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

std::vector<std::string> transcript_names()
{
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(dir))
        if (entry.path().extension() == ".in") names.push_back(entry.path().stem().string());
    std::sort(names.begin(), names.end());
    return names;
}

// The input with each line end written as `line_end`.
std::string with_line_ends(const std::string& input, const std::string& line_end)
{
    std::string text;
    for (const char c : input) text += c == '\n' ? line_end : std::string(1, c);
    return text;
}

// Runs the transcript with its input's line ends written as `line_end`.
void check_transcript(const std::string& name, const std::string& line_end)
{
    std::istringstream in(with_line_ends(slurp(dir / (name + ".in")), line_end));
    const std::string expected = slurp(dir / (name + ".out"));
    std::ostringstream out, err;
    vantrel::ScriptConsole con(in, out);

    int status = -1;
    const fs::path clock_file = dir / (name + ".clock");
    if (fs::exists(clock_file)) {
        ScriptedClock clock = ScriptedClock::from_text(slurp(clock_file));
        status = vantrel::run_vantrel(con, clock, err);
        EXPECT_TRUE(clock.used_up()) << "the clock script has reads left";
    } else {
        UnusedClock clock;
        status = vantrel::run_vantrel(con, clock, err);
    }

    EXPECT_EQ(out.str(), expected);
    if (name.rfind("eof_", 0) == 0) {
        EXPECT_EQ(status, 1);
        EXPECT_EQ(err.str(), "vantrel: end of input\n");
    } else {
        EXPECT_EQ(status, 0);
        EXPECT_EQ(err.str(), "");
        std::string rest;
        EXPECT_FALSE(std::getline(in, rest)) << "input left after choice 6: " << rest;
    }
}

class Transcript : public testing::TestWithParam<std::string> {};

TEST_P(Transcript, ScreenMatchesExactly) { check_transcript(GetParam(), "\n"); }

// The same session saved with CR LF line ends gives the same screen: every
// kind of reply (numbers, keys, the prelude's P) ends at the CR.
TEST_P(Transcript, SameScreenWithCarriageReturnLineEnds) { check_transcript(GetParam(), "\r\n"); }

INSTANTIATE_TEST_SUITE_P(Sessions, Transcript, testing::ValuesIn(transcript_names()),
                         [](const testing::TestParamInfo<std::string>& param) {
                             std::string id = param.param;
                             for (char& c : id)
                                 if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
                             return id;
                         });

TEST(Transcripts, ThereAreSome)
{
    EXPECT_GE(transcript_names().size(), 10u);
}

}  // namespace
