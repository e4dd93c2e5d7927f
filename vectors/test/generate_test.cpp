// Generating: the same seed gives the same file, the records hold what the
// options ask for and check as written, the two implementations agree, and
// a disagreement writes nothing but names the vector and the value.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "records/record_reader.h"
#include "vectors/case_drawing.h"
#include "vectors/check.h"
#include "vectors/core_authenticator.h"
#include "vectors/generate.h"
#include "vectors/quorrel_authenticator.h"
#include "vectors/test_case.h"
#include "vectors/vector_record.h"

namespace {

using namespace records;
using namespace vectors;

// Fields not set here, such as format, generator, prompt and threads, keep the defaults of
// GenerateOptions; a test that needs other values sets them on the returned object.
GenerateOptions options(std::size_t count, std::uint64_t seed, std::size_t min = 1, std::size_t max = 256,
                        Detail detail = Detail::last_block)
{
    GenerateOptions o;
    o.count = count;
    o.seed = seed;
    o.min_blocks = min;
    o.max_blocks = max;
    o.detail = detail;
    return o;
}

TEST(Generate, TheSameSeedGivesTheSameFileAndAnotherSeedAnother)
{
    const Generated first = generate_vectors(options(40, 5), authenticate_with_core, authenticate_with_core);
    const Generated again = generate_vectors(options(40, 5), authenticate_with_core, authenticate_with_core);
    const Generated other = generate_vectors(options(40, 6), authenticate_with_core, authenticate_with_core);
    EXPECT_EQ(first.text, again.text);
    EXPECT_NE(first.text, other.text);
    EXPECT_EQ(first.text.rfind(file_header(options(40, 5)), 0), 0u);
    // The range 1-256 comes from the defaults of options(), so a change there breaks this line.
    // The newline in the searched text pins that nothing follows the range.
    EXPECT_NE(file_header(options(40, 5)).find("maa-vectors generate --count 40 --seed 5 --blocks 1-256\n"),
              std::string::npos);
}

// The names a record must hold, in order, for a message of n blocks.
std::vector<std::string> expected_names(std::size_t n, Detail detail)
{
    std::vector<std::string> names{"TCID", "J", "K"};
    for (std::size_t i = 1; i <= n; ++i) names.push_back(block_field('M', i));
    for (const char* name : {"X0", "Y0", "V0", "W", "S", "T"}) names.emplace_back(name);
    // With last_block the loop starts at n and runs once: n = 5 adds X and Y of block 5. With
    // every_block it starts at 1 and adds V, X and Y of blocks 1 to 5, fifteen names.
    for (std::size_t i = detail == Detail::every_block ? 1 : n; i <= n; ++i) {
        if (detail == Detail::every_block) names.push_back(block_field('V', i));
        names.push_back(block_field('X', i));
        names.push_back(block_field('Y', i));
    }
    for (const char* name : {"X_S", "Y_S", "X_T", "Y_T", "Z"}) names.emplace_back(name);
    return names;
}

TEST(Generate, EveryRecordHasItsFieldsWithinTheBlockRangeAndChecksAsWritten)
{
    struct Case {
        std::size_t min, max;
        Detail detail;
    };
    // The ranges 1-1 and 256-256 leave one possible length, so the two bounds checks below become
    // an equality; 3-7 shows that a lower bound other than 1 is kept.
    const Case cases[] = {{1, 256, Detail::last_block},
                          {1, 1, Detail::last_block},
                          {256, 256, Detail::last_block},
                          {3, 7, Detail::every_block},
                          {1, 40, Detail::every_block}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.min) + "-" + std::to_string(c.max));
        const Generated g =
            generate_vectors(options(30, 11, c.min, c.max, c.detail), authenticate_with_core, authenticate_with_core);
        const std::vector<RecordLines> records = split_records(g.text);
        // The 30 vectors, then a set of kept state.
        ASSERT_EQ(records.size(), 30u + state_set);
        for (std::size_t i = 0; i < records.size(); ++i) {
            const ReadVector read = read_vector(records[i]);
            ASSERT_TRUE(read.vector) << "vector " << i + 1;
            const std::size_t n = read.vector->message.blocks.size();
            EXPECT_GE(n, c.min);
            EXPECT_LE(n, c.max);
            // n comes from the message the record itself holds. Comparing whole lists catches a
            // field that is absent, extra, repeated or out of order.
            std::vector<std::string> names;
            for (const FieldLine& f : records[i].fields) names.push_back(f.name);
            EXPECT_EQ(names, expected_names(n, c.detail)) << "vector " << i + 1;
        }
        const CheckOutcome checked = check_vectors(g.text, authenticate_with_core);
        EXPECT_TRUE(checked.all_held) << checked.report;
    }
}

TEST(Generate, TheCoreAndQuorrelsProceduresAgreeOnEveryKindOfCase)
{
    const Generated g = generate_vectors(options(300, 42, 1, 40, Detail::every_block), authenticate_with_core,
                                         authenticate_with_quorrel);
    ASSERT_FALSE(g.disagreement) << "vector " << g.disagreement->vector << ": " << g.disagreement->field;
    // Kept-state records grow with the count: 30 vectors above bring one set, 300 bring six.
    EXPECT_EQ(split_records(g.text).size(), 300u + 6 * state_set);
}

// The core, except that one value of the third vector is off by one bit.
std::string broken_field;
// The J of the message to spoil. An authenticator is handed nothing but a Message, so this and
// broken_field reach core_with_one_value_broken as globals. Both must be set before
// generate_vectors is called; its threads then only read them.
Word broken_key_half = 0;

Authentication core_with_one_value_broken(const Message& message)
{
    Authentication a = authenticate_with_core(message);
    // Matching on J alone spoils another vector with the same J too. One that came earlier would
    // be reported instead, so the seeds in use must not draw one.
    if (message.j != broken_key_half) return a;
    // fields and names run in parallel, so a new entry goes at the same place in both. front() and
    // back() need at least one block; with two or more, as the tests ask, Y1 and the last V belong
    // to different blocks.
    Word* fields[] = {&a.x0, &a.w, &a.after_block.back().v, &a.after_block.front().y, &a.y_t, &a.z};
    const char* const names[] = {"X0", "W", "V", "Y1", "Y_T", "Z"};
    // Flipping bit 16 makes the value differ whatever it was: 0x00000000 becomes 0x00010000 and
    // the reverse. A name that is not listed changes nothing.
    for (std::size_t i = 0; i < std::size(names); ++i)
        if (broken_field == names[i]) *fields[i] ^= 0x00010000u;
    return a;
}

TEST(Generate, ADisagreementWritesNothingAndNamesTheVectorAndItsFirstValueThatDiffers)
{
    const GenerateOptions o = options(10, 77, 2, 9);
    // Given the same seed and block range, the drawer yields the messages generate_vectors works
    // on. Indexes count from 0 and are drawn in order, so draw(2) is the third vector.
    VectorDrawer drawer(o.seed, o.min_blocks, o.max_blocks);
    drawer.draw(0);
    drawer.draw(1);
    const Message third = drawer.draw(2).message;
    broken_key_half = third.j;
    const Authentication right = authenticate_with_core(third);
    const std::string last_v = block_field('V', third.blocks.size());
    // broken is the label core_with_one_value_broken looks up, named the field the report must
    // give. They part for V, whose reported name carries a block number that depends on the length
    // of the message drawn.
    const struct {
        const char* broken;
        std::string named;
        Word value;
    } cases[] = {{"X0", "X0", right.x0},
                 {"W", "W", right.w},
                 {"Y1", "Y1", right.after_block.front().y},
                 {"V", last_v, right.after_block.back().v},
                 {"Y_T", "Y_T", right.y_t},
                 {"Z", "Z", right.z}};
    for (const auto& c : cases) {
        broken_field = c.broken;
        const Generated g = generate_vectors(o, authenticate_with_core, core_with_one_value_broken);
        // The first two vectors agree, yet not even they may be written.
        EXPECT_EQ(g.text, "") << c.broken;
        ASSERT_TRUE(g.disagreement) << c.broken;
        EXPECT_EQ(g.disagreement->vector, 3u);
        EXPECT_EQ(g.disagreement->message.j, third.j);
        EXPECT_EQ(g.disagreement->message.blocks, third.blocks);
        // Y1 must be named although the options ask for last_block, which leaves block 1 out of
        // the record of a longer message: the comparison covers more than the file shows.
        EXPECT_EQ(g.disagreement->field, c.named);
        EXPECT_EQ(g.disagreement->first, c.value);
        EXPECT_EQ(g.disagreement->second, c.value ^ 0x00010000u);
    }
}

TEST(Generate, ADisagreementFoundOnManyThreadsIsTheFirstInOrder)
{
    GenerateOptions o = options(40, 77, 2, 9);
    o.threads = 4;
    VectorDrawer drawer(o.seed, o.min_blocks, o.max_blocks);
    for (std::size_t i = 0; i < 6; ++i) drawer.draw(i);
    const Message seventh = drawer.draw(6).message;
    // Vectors that share this J are spoilt on whichever thread they fall, and the seventh must be
    // reported even if a later one is found sooner.
    broken_key_half = seventh.j;
    broken_field = "Z";
    const Generated g = generate_vectors(o, authenticate_with_core, core_with_one_value_broken);
    EXPECT_EQ(g.text, "");
    ASSERT_TRUE(g.disagreement);
    EXPECT_EQ(g.disagreement->vector, 7u);
    EXPECT_EQ(g.disagreement->field, "Z");
    EXPECT_EQ(g.disagreement->message.blocks, seventh.blocks);
}

// The file of the options on one thread, and on `threads`, with the points
// of the first pass and without.
struct OnThreads {
    std::string one, many, many_without_points;
};
// The options are a copy, since the thread count changes between runs. Two texts come from
// generate_vectors, which compares both implementations; the third comes from write_vectors, which
// is given the core alone and no points.
OnThreads on_threads(GenerateOptions o, unsigned threads)
{
    OnThreads out;
    o.threads = 1;
    const Generated one = generate_vectors(o, authenticate_with_core, authenticate_with_quorrel);
    EXPECT_FALSE(one.disagreement);
    out.one = one.text;
    o.threads = threads;
    const Generated many = generate_vectors(o, authenticate_with_core, authenticate_with_quorrel);
    EXPECT_FALSE(many.disagreement);
    out.many = many.text;
    // Returning true asks for the next piece. The pieces are joined as they arrive, so many
    // threads must still hand them over in file order.
    write_vectors(o, authenticate_with_core, [&out](std::string_view piece) {
        out.many_without_points += piece;
        return true;
    });
    return out;
}

TEST(Generate, TheFileIsTheSameByteForByteOnOneThreadOrMany)
{
    // The last row gives 8 threads a single vector, more threads than there is work for.
    struct Case {
        Format format;
        int generator;
        bool prompt;
        Detail detail;
        std::size_t count, min, max;
        unsigned threads;
    } const cases[] = {
        {Format::vec, latest_generator, false, Detail::last_block, 137, 1, 40, 2},
        {Format::vec, latest_generator, false, Detail::every_block, 61, 30, 60, 7},
        {Format::vec, latest_generator, true, Detail::last_block, 250, 1, 4, 3},
        {Format::vec, first_generator, false, Detail::last_block, 90, 1, 64, 5},
        {Format::json, latest_generator, false, Detail::last_block, 137, 1, 40, 2},
        {Format::json, latest_generator, false, Detail::every_block, 61, 30, 60, 7},
        {Format::json, latest_generator, true, Detail::last_block, 250, 1, 4, 3},
        {Format::json, first_generator, false, Detail::last_block, 90, 1, 64, 5},
        {Format::json, latest_generator, false, Detail::last_block, 1, 1, 1, 8},
    };
    for (const Case& c : cases) {
        GenerateOptions o = options(c.count, 8731 + c.count, c.min, c.max, c.detail);
        o.format = c.format;
        o.generator = c.generator;
        o.prompt = c.prompt;
        const OnThreads files = on_threads(o, c.threads);
        const std::string said = (c.format == Format::json ? "json" : "vec") + std::string(", generator ") +
                                 std::to_string(c.generator) + ", count " + std::to_string(c.count) + ", threads " +
                                 std::to_string(c.threads);
        // Without this, three empty texts would pass as equal.
        EXPECT_FALSE(files.one.empty()) << said;
        EXPECT_EQ(files.many, files.one) << said;
        EXPECT_EQ(files.many_without_points, files.one) << said;
    }
}

TEST(Generate, ThePointsOfAFirstPassOfOtherOptionsAreNotDrawnFrom)
{
    GenerateOptions first = options(120, 1, 1, 30);
    first.threads = 4;
    DrawingPoints points;
    ASSERT_FALSE(compare_vectors(first, authenticate_with_core, authenticate_with_core, {}, &points));
    // Nothing but the seed differs, so the count and block range of the points still fit, and the
    // seed alone tells that they belong to another file.
    GenerateOptions other = first;
    other.seed = 2;
    std::string written;
    write_vectors(
        other, authenticate_with_core,
        [&written](std::string_view piece) {
            written += piece;
            return true;
        },
        {}, &points);
    other.threads = 1;
    EXPECT_EQ(written, generate_vectors(other, authenticate_with_core, authenticate_with_core).text);
}

TEST(Generate, ASinkThatRefusesEndsTheWritingOnManyThreadsAsOnOne)
{
    for (const Format format : {Format::vec, Format::json}) {
        GenerateOptions o = options(200, 3, 1, 16);
        o.format = format;
        std::vector<std::string> pieces[2];
        for (const unsigned threads : {1u, 6u}) {
            o.threads = threads;
            std::vector<std::string>& got = pieces[threads == 1 ? 0 : 1];
            const bool written = write_vectors(o, authenticate_with_core, [&got](std::string_view piece) {
                // The sink takes 50 pieces and refuses the next, so the file must have more than
                // 50 for the refusal to happen.
                if (got.size() == 50) return false;
                got.emplace_back(piece);
                return true;
            });
            EXPECT_FALSE(written);
        }
        // Comparing the lists, not the joined text, also pins where the pieces are cut.
        EXPECT_EQ(pieces[1], pieces[0]);
        EXPECT_EQ(pieces[0].size(), 50u);
    }
}

}  // namespace
