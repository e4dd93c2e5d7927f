// Both programs agree with the shipped vectors: the first 50 (ten of each
// kind of case) are run through the whole-message dialogue (choice 4) of
// vantrel and of quorrel in one session each, and every word the screens
// show of the prelude, after the last block, after the coda's steps and Z
// is held against the file.
#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <utility>
#include <vector>

#include "conformance/test/conformance_check.h"
#include "conformance/test/shipped_vectors.h"
#include "testsupport/run_program.h"
#include "testsupport/text.h"
#include "testsupport/vec_file.h"
#include "vectors/fields.h"

namespace {

using namespace conformance;
using Shown = std::vector<std::pair<std::string, Word>>;

constexpr std::size_t sample = 50;

std::vector<Word> blocks_of(const testsupport::VecRecord& record)
{
    std::vector<Word> blocks;
    for (std::size_t i = 1; record.has(vectors::block_field('M', i)); ++i)
        blocks.push_back(record.hex(vectors::block_field('M', i)));
    return blocks;
}

// What each program is typed for one choice 4 and for the quit: vantrel
// takes a key for the menu before the choice, quorrel an answer for the
// standard constants after the key. After each block, Enter asks for another
// and 1 for the coda in both.
struct Dialogue {
    const char* choice;     // before J
    const char* constants;  // after K
    const char* quit;
};
constexpr Dialogue vantrel_dialogue{"\n4\n", "", "\n6\n"};
constexpr Dialogue quorrel_dialogue{"4\n", "\n", "6\n"};

std::string whole_message_session(const std::vector<testsupport::VecRecord>& records, const Dialogue& d)
{
    std::string in;
    for (const auto& r : records) {
        in += d.choice + r.text("J") + "\n" + r.text("K") + "\n" + d.constants;
        const std::vector<Word> blocks = blocks_of(r);
        for (std::size_t i = 0; i < blocks.size(); ++i)
            in += eight_digits(blocks[i]) + (i + 1 < blocks.size() ? "\n\n" : "\n1\n");
    }
    return in + d.quit;
}

// Every word shown after one of the labels X0, Y0, V0, W, S, T, X, Y and Z,
// in order: vantrel's "X= 4B2A" anywhere on a line, after a blank or at its
// start; quorrel's "X=00 00 4B 2A " at the start of a line.
Shown vantrel_words(const std::string& screen)
{
    static const std::regex word("(?:^|\\s)(X0|Y0|V0|W|S|T|X|Y|Z)= ([0-9A-F]+)");
    Shown shown;
    for (const std::string& line : testsupport::lines_of(screen))
        for (auto it = std::sregex_iterator(line.begin(), line.end(), word); it != std::sregex_iterator(); ++it)
            shown.emplace_back((*it)[1], static_cast<Word>(std::stoul((*it)[2], nullptr, 16)));
    return shown;
}

Shown quorrel_words(const std::string& screen)
{
    static const std::regex word("^(X0|Y0|V0|W|S|T|X|Y|Z)=([0-9A-F]{2}) ([0-9A-F]{2}) ([0-9A-F]{2}) ([0-9A-F]{2}) $");
    Shown shown;
    std::smatch m;
    for (const std::string& line : testsupport::lines_of(screen))
        if (std::regex_match(line, m, word))
            shown.emplace_back(m[1],
                               static_cast<Word>(std::stoul(m.str(2) + m.str(3) + m.str(4) + m.str(5), nullptr, 16)));
    return shown;
}

struct Program {
    const char* name;
    std::string (*path)();
    Dialogue dialogue;
    Shown (*words)(const std::string&);
};

void PrintTo(const Program& p, std::ostream* out) { *out << p.name; }

class ShippedVectorsOnScreen : public testing::TestWithParam<Program> {};

TEST_P(ShippedVectorsOnScreen, ShowTheFilesValues)
{
    const Program& program = GetParam();
    std::vector<testsupport::VecRecord> records = testsupport::read_vec_file(shipped_vectors_path());
    ASSERT_GE(records.size(), sample);
    records.resize(sample);

    testsupport::RunSetup setup;
    setup.input = whole_message_session(records, program.dialogue);
    const testsupport::ProgramRun run = testsupport::run_program(program.path(), setup);
    ASSERT_FALSE(run.timed_out);
    EXPECT_EQ(run.err, "");
    const Shown shown = program.words(run.out);

    // For each vector: the prelude's six words, X and Y after every block
    // and after the coda's two steps, then Z.
    std::size_t at = 0;
    int compared = 0;
    for (std::size_t v = 0; v < records.size(); ++v) {
        const testsupport::VecRecord& r = records[v];
        const std::size_t n = blocks_of(r).size();
        std::vector<std::pair<std::string, std::string>> expected = {{"X0", "X0"}, {"Y0", "Y0"}, {"V0", "V0"},
                                                                     {"W", "W"},   {"S", "S"},   {"T", "T"}};
        for (std::size_t b = 1; b < n; ++b) {
            expected.push_back({"X", ""});
            expected.push_back({"Y", ""});
        }
        for (const auto& field : {std::pair<std::string, std::string>{"X", vectors::block_field('X', n)},
                                  {"Y", vectors::block_field('Y', n)},
                                  {"X", "X_S"},
                                  {"Y", "Y_S"},
                                  {"X", "X_T"},
                                  {"Y", "Y_T"},
                                  {"Z", "Z"}})
            expected.push_back(field);
        for (const auto& [label, field] : expected) {
            ASSERT_LT(at, shown.size()) << program.name << " showed too few words; vector " << v + 1;
            ASSERT_EQ(shown[at].first, label) << "vector " << v + 1 << ", word " << at;
            if (!field.empty()) {
                EXPECT_EQ(shown[at].second, r.hex(field)) << "vector " << v + 1 << ": " << field;
                ++compared;
            }
            ++at;
        }
    }
    EXPECT_EQ(at, shown.size());
    EXPECT_EQ(compared, static_cast<int>(sample) * 13);
}

INSTANTIATE_TEST_SUITE_P(Programs, ShippedVectorsOnScreen,
                         testing::Values(Program{"vantrel", vantrel_path, vantrel_dialogue, vantrel_words},
                                         Program{"quorrel", quorrel_path, quorrel_dialogue, quorrel_words}),
                         [](const testing::TestParamInfo<Program>& p) { return std::string(p.param.name); });

}  // namespace
