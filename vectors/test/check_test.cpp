// Checking a file: a value changed in any field is reported by its vector
// and field, with the expected value; a malformed record is reported by its
// line and what is wrong, and every other vector is still checked.
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "records/record_reader.h"
#include "testsupport/text.h"
#include "vectors/check.h"
#include "vectors/core_authenticator.h"
#include "vectors/fields.h"
#include "vectors/generate.h"
#include "vectors/record_writer.h"
#include "vectors/test_case.h"
#include "vectors/vector_record.h"

namespace {

using namespace records;
using namespace vectors;

// Three vectors of two to four blocks, with V, X and Y after every block,
// and the set of kept state that follows them: seven records.
const std::string records_of_three = std::to_string(3 + state_set);

// Three vectors of two to four blocks, with V, X and Y after every block.
std::string three_vectors()
{
    // The seed is fixed, so each call gives the same text and a test can compare reports with
    // lines it found itself. Two blocks at least mean that M2 is there in every vector.
    GenerateOptions o;
    o.count = 3;
    o.seed = 2024;
    o.min_blocks = 2;
    o.max_blocks = 4;
    o.detail = Detail::every_block;
    return generate_vectors(o, authenticate_with_core, authenticate_with_core).text;
}

// The line is counted as reports count it, so it is one more than the index into the vector of
// lines.
struct Located {
    std::size_t line = 0;  // from 1; 0 if not found
    std::string value;
};

// The line of field `name` in vector `number` of the generated text.
Located find_field(const std::vector<std::string>& lines, int number, const std::string& name)
{
    // Built by appending: GCC 12 for i686 warns of an overlap in "..." + string.
    std::string header = "# vector ";
    // The colon closes the number, so a search for vector 1 does not stop at vector 10.
    header += std::to_string(number);
    header += ':';
    bool inside = false;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        // Each header line decides anew whether the search is inside the wanted vector, so a field
        // of the same name in another vector is passed over. The " = " after the name keeps X1
        // from matching X10.
        if (lines[i].rfind("# vector ", 0) == 0) inside = lines[i].rfind(header, 0) == 0;
        if (inside && lines[i].rfind(name + " = ", 0) == 0) return {i + 1, lines[i].substr(name.size() + 3)};
    }
    return {};
}

// A summary line as a check by the file's own inputs ends it.
std::string own(const std::string& line)
{
    std::string s = with_own_inputs(line);
    s.pop_back();
    return s;
}

std::string joined(const std::vector<std::string>& lines)
{
    std::string text;
    // Each line gets its newline back, the last one too, so a test can append a partial line after
    // the text.
    for (const std::string& line : lines) text += line + "\n";
    return text;
}

// The names of the fields of vector 2, in order.
std::vector<std::string> names_in_vector_2(const std::vector<std::string>& lines)
{
    std::vector<std::string> names;
    bool inside = false;
    for (const std::string& line : lines) {
        // The colon matters here as well, and the header line itself adds no name.
        if (line.rfind("# vector ", 0) == 0) inside = line.rfind("# vector 2:", 0) == 0;
        else if (inside && line.find(" = ") != std::string::npos) names.push_back(line.substr(0, line.find(" = ")));
    }
    return names;
}

TEST(Check, AFileAsGeneratedHoldsInEveryValue)
{
    const CheckOutcome o = check_vectors(three_vectors(), authenticate_with_core);
    EXPECT_TRUE(o.all_held);
    EXPECT_EQ(testsupport::lines_of(o.report).size(), 1u) << o.report;
    EXPECT_NE(o.report.find(" of " + records_of_three + " vectors held. Judged against its own inputs only"),
              std::string::npos)
        << o.report;
}

TEST(Check, OneValueChangedInAnyFieldIsReportedByVectorAndFieldWithTheExpectedValue)
{
    const std::vector<std::string> lines = testsupport::lines_of(three_vectors());
    const std::vector<std::string> names = names_in_vector_2(lines);
    ASSERT_GT(names.size(), 20u);
    std::size_t values = 0;  // in all three vectors
    for (const std::string& line : lines)
        values += line.find(" = ") != std::string::npos && line[0] != '#' && line[0] != 'J' && line[0] != 'K' &&
                  line[0] != 'M' && line.rfind("TCID", 0) != 0;
    for (const std::string& name : names) {
        if (name == "J" || name == "K" || name[0] == 'M' || name == "TCID") continue;
        const Located at = find_field(lines, 2, name);
        std::vector<std::string> changed = lines;
        const Word was = static_cast<Word>(std::stoul(at.value, nullptr, 16));
        changed[at.line - 1] = name + " = " + hex8(was ^ 0x80000000u);

        const CheckOutcome o = check_vectors(joined(changed), authenticate_with_core);
        EXPECT_FALSE(o.all_held) << name;
        const std::vector<std::string> report = testsupport::lines_of(o.report);
        ASSERT_EQ(report.size(), 2u) << o.report;
        EXPECT_EQ(report[0], "vector 2: " + name + " is " + hex8(was ^ 0x80000000u) + ", expected " + at.value +
                                 " (line " + std::to_string(at.line) + ")");
        EXPECT_EQ(report[1], own("Not all held: 1 value of " + std::to_string(values) + " differ (in 1 of " +
                                 records_of_three + " vectors checked)."));
    }
}

TEST(Check, AChangedKeyOrBlockShowsInItsVectorOnly)
{
    const std::vector<std::string> lines = testsupport::lines_of(three_vectors());
    for (const std::string name : {"J", "K", "M1", "M2"}) {
        const Located at = find_field(lines, 2, name);
        std::vector<std::string> changed = lines;
        changed[at.line - 1] = name + " = " + hex8(static_cast<Word>(std::stoul(at.value, nullptr, 16)) ^ 1u);
        const CheckOutcome o = check_vectors(joined(changed), authenticate_with_core);
        EXPECT_FALSE(o.all_held) << name;
        const std::vector<std::string> report = testsupport::lines_of(o.report);
        ASSERT_GE(report.size(), 2u) << o.report;
        for (std::size_t i = 0; i + 1 < report.size(); ++i)
            EXPECT_EQ(report[i].rfind("vector 2: ", 0), 0u) << name << ": " << report[i];
        EXPECT_NE(report.back().find("(in 1 of " + records_of_three + " vectors checked)"), std::string::npos)
            << report.back();
    }
}

TEST(Check, AMalformedRecordIsReportedByLineAndTheOthersAreStillChecked)
{
    const std::vector<std::string> lines = testsupport::lines_of(three_vectors());
    const std::size_t blocks = [&] {
        std::size_t n = 0;
        while (find_field(lines, 2, block_field('M', n + 1)).line != 0) ++n;
        return n;
    }();
    const std::string n = std::to_string(blocks);
    const Located j = find_field(lines, 2, "J");
    const Located first = find_field(lines, 2, "TCID");  // the record's first line
    const Located x0 = find_field(lines, 2, "X0");
    const Located last_m = find_field(lines, 2, block_field('M', blocks));
    const Located z = find_field(lines, 2, "Z");
    struct Case {
        std::size_t line;         // the line replaced
        std::string replacement;  // "" removes it
        std::size_t reported;     // the line the report names
        std::string what;
    };
    const Case cases[] = {
        {x0.line, "X0 = 12G4", x0.line, "X0 = 12G4 is not a word of one to eight hexadecimal digits"},
        {x0.line, "X0 = 123456789", x0.line, "X0 = 123456789 is not a word of one to eight hexadecimal digits"},
        {x0.line, "X0 =", x0.line, "X0 =  is not a word of one to eight hexadecimal digits"},
        {x0.line, "X0 = 0x1234", x0.line, "X0 = 0x1234 is not a word of one to eight hexadecimal digits"},
        {z.line, "Z", z.line, "not a field NAME = VALUE: Z"},
        // The file's control bytes are shown, not sent to the terminal.
        {x0.line, "X0 = 1\x1b[2J", x0.line, "X0 = 1\\x1B[2J is not a word of one to eight hexadecimal digits"},
        {z.line, "Z\r9\x07", z.line, "not a field NAME = VALUE: Z\\x0D9\\x07"},
        {z.line, "= 1234", z.line, "not a field NAME = VALUE: = 1234"},
        {z.line, "Q = 1234", z.line, "no field is named Q"},
        {z.line, "M0 = 1234", z.line, "no field is named M0"},
        {z.line, "X01 = 1234", z.line, "no field is named X01"},
        {z.line, "X0 = 1234", z.line, "X0 is given twice (first on line " + std::to_string(x0.line) + ")"},
        {z.line, block_field('Y', blocks + 1) + " = 1234", z.line,
         block_field('Y', blocks + 1) + " is past the message's last block, M" + n},
        {z.line, "BLOCKS = 3", z.line, "BLOCKS without M"},
        {z.line, "M = 1234", first.line, "the record gives both M with BLOCKS and M1 to Mn"},
        {j.line, "", first.line, "the record has no J"},
        {last_m.line, block_field('M', blocks + 5) + " = 1234", last_m.line,
         block_field('M', blocks + 5) + " follows no " + block_field('M', blocks)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<std::string> changed = lines;
        if (c.replacement.empty()) changed.erase(changed.begin() + static_cast<std::ptrdiff_t>(c.line - 1));
        else changed[c.line - 1] = c.replacement;
        // And one value of vector 3 changed, which must still be found.
        const Located z3 = find_field(changed, 3, "Z");
        changed[z3.line - 1] = "Z = " + hex8(static_cast<Word>(std::stoul(z3.value, nullptr, 16)) + 1);

        const CheckOutcome o = check_vectors(joined(changed), authenticate_with_core);
        EXPECT_FALSE(o.all_held);
        const std::vector<std::string> report = testsupport::lines_of(o.report);
        ASSERT_EQ(report.size(), 3u) << o.report;
        EXPECT_EQ(report[0], "line " + std::to_string(c.reported) + ": vector 2: " + c.what);
        EXPECT_EQ(report[1].rfind("vector 3: Z is ", 0), 0u) << report[1];
        EXPECT_NE(report[2].find("(in 1 of " + std::to_string(2 + state_set) +
                                 " vectors checked); 1 malformed record not checked."),
                  std::string::npos)
            << report[2];
    }
}

// The cut falls before any value of vector 3, so its record has two faults: the broken last line,
// and no value to check.
TEST(Check, ATruncatedFileReportsItsLastRecordAndChecksTheRest)
{
    const std::string text = three_vectors();
    const std::vector<std::string> lines = testsupport::lines_of(text);
    const Located m2 = find_field(lines, 3, "M2");
    // Cut in the middle of the name of vector 3's M2, and after "M2 =".
    for (const std::string& cut : {std::string("M"), std::string("M2 =")}) {
        std::vector<std::string> kept(lines.begin(), lines.begin() + static_cast<std::ptrdiff_t>(m2.line - 1));
        // The cut piece gets no newline, so the text ends in the middle of a line, and the reader
        // must still take that as a line.
        const std::string truncated = joined(kept) + cut;
        const CheckOutcome o = check_vectors(truncated, authenticate_with_core);
        EXPECT_FALSE(o.all_held);
        const std::vector<std::string> report = testsupport::lines_of(o.report);
        ASSERT_EQ(report.size(), 3u) << o.report;
        // The missing value is reported at the record's first line, which comes before the cut
        // line, so it sorts first. Both searches must land on the first colon, which means that
        // nothing but the line number precedes it.
        EXPECT_EQ(report[0].rfind(": vector 3: the record gives no value to check"), report[0].find(':'))
            << report[0];
        // The bare M has no equals sign and M2 has an empty value; the two messages differ, so
        // only the line and the vector are compared.
        EXPECT_EQ(report[1].rfind("line " + std::to_string(m2.line) + ": vector 3: ", 0), 0u) << report[1];
        EXPECT_NE(report[2].find("differ (in 0 of 2 vectors checked); 1 malformed record not checked."),
                  std::string::npos)
            << report[2];
    }
}

TEST(Check, RecordsInAnotherHandAreReadAlike)
{
    // The values of a one-block vector, written as another implementation
    // might: lower case, fewer digits, blanks, CR LF, comments, M with BLOCKS.
    Message one{0x00FF00FF, 0x00000000, {0x55555555}};
    const Authentication a = authenticate_with_core(one);
    const std::string x0 = hex8(a.x0), z = hex8(a.z);
    std::string lower_z = z;
    // The cast to unsigned char is needed because tolower is undefined for negative values other
    // than EOF.
    for (char& c : lower_z) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    // The second variant leaves out X0, as a record need not give every value, and the last ends
    // without a newline or a blank line, which must still close the record.
    const std::string variants[] = {
        "J = 00FF00FF\nK = 00000000\nM1 = 55555555\nX0 = " + x0 + "\nZ = " + z + "\n",
        "J=FF00FF\nK=0\nM1=55555555\nZ=" + lower_z + "\n",
        "  # a comment\n\t J =\t00ff00ff \r\nK = 0\r\n# between fields\r\nM1 = 55555555\r\nZ = " + z + "\r\n",
        "\n\n\nJ = 00FF00FF\nK = 00000000\nM = 55555555\nBLOCKS = 1\nZ = " + z,
    };
    for (const std::string& text : variants) {
        const CheckOutcome o = check_vectors(text, authenticate_with_core);
        EXPECT_TRUE(o.all_held) << text << "\n" << o.report;
        // The singular "vector" is part of what is checked, as is the count of one: the blank
        // lines and comments around the fields must not make further records.
        EXPECT_NE(o.report.find(" of 1 vector held."), std::string::npos) << o.report;
    }
}

TEST(Check, EveryValueOfARecordIsLookedUpByItsName)
{
    // Twelve blocks, so that names with two digits are looked up too.
    const Authentication a = authenticate_with_core({0x01020304, 0xFF00FF00, std::vector<Word>(12, 0x00FF00FFu)});
    for (const Field& f : value_fields(a, Detail::every_block)) EXPECT_EQ(value_named(a, f.name), f.value) << f.name;
    // Names of no value of twelve blocks; M, J and K are the message's.
    for (const std::string name : {"X13", "V13", "Y100", "X00", "X01", "V", "X", "M1", "J", "K", "Z1", "X_U", "",
                                   "x1", "X1 ", "X+1", "X18446744073709551617"})
        EXPECT_EQ(value_named(a, name), std::nullopt) << name;
}

// An authentication whose every value is known without computing: V, X and
// Y after block i are i, i + 1 and i + 2, and Z the number of blocks.
Authentication counted_blocks(const Message& message)
{
    // Cheap on purpose: the time of the test below then goes to reading and looking up, not to the
    // arithmetic of the authenticator.
    Authentication a;
    a.after_block.reserve(message.blocks.size());
    for (std::size_t i = 1; i <= message.blocks.size(); ++i)
        a.after_block.push_back({static_cast<Word>(i), static_cast<Word>(i + 1), static_cast<Word>(i + 2)});
    a.z = static_cast<Word>(message.blocks.size());
    return a;
}

TEST(Check, ARecordOfManyBlocksCostsTheValuesItGivesNotEveryBlocksValues)
{
    // Four records of the longest message, a few values each. Looking up
    // every block's values by name took the check over a hundred times as
    // long as reading the records and computing them.
    std::string text;
    for (int record = 0; record < 4; ++record)
        text += "J = 1\nK = 2\nM = 3\nBLOCKS = 1000000\nV1 = 1\nX999999 = F4240\nY1000000 = F4242\nZ = " +
                std::string(record == 2 ? "F4241" : "F4240") + "\n\n";
    using Clock = std::chrono::steady_clock;

    // What any check of the file does: read each record and compute it.
    const auto start = Clock::now();
    std::size_t blocks = 0;
    for (const RecordLines& lines : split_records(text))
        blocks += counted_blocks(read_vector(lines).vector.value().message).after_block.size();
    const auto read_and_computed = Clock::now() - start;
    ASSERT_EQ(blocks, 4000000u);

    const auto check_start = Clock::now();
    const CheckOutcome o = check_vectors(text, counted_blocks);
    const auto checked = Clock::now() - check_start;
    EXPECT_LT(checked, 10 * read_and_computed) << std::chrono::duration<double>(checked).count() << " s against "
                                               << std::chrono::duration<double>(read_and_computed).count() << " s";
    EXPECT_EQ(o.report, "vector 3: Z is 000F4241, expected 000F4240 (line 26)\n" +
                            own("Not all held: 1 value of 16 differ (in 1 of 4 vectors checked).") + "\n");
}

TEST(Check, ARecordWithoutValuesOrAFileWithoutRecordsHoldsNothing)
{
    struct Case {
        std::string text;
        std::string report;
    };
    const Case cases[] = {
        {"", "No vector to check.\n"},
        {"# only a comment\n\n", "No vector to check.\n"},
        {"J = 1\nK = 2\nM1 = 3\n",
         "line 1: vector 1: the record gives no value to check\n" +
             own("Not all held: 0 values of 0 differ (in 0 of 0 vectors checked); 1 malformed record not checked.") +
             "\n"},
        {"J = 1\nK = 2\nZ = 3\n",
         "line 1: vector 1: the record has no message (M1 to Mn)\n" +
             own("Not all held: 0 values of 0 differ (in 0 of 0 vectors checked); 1 malformed record not checked.") +
             "\n"},
    };
    for (const Case& c : cases) {
        const CheckOutcome o = check_vectors(c.text, authenticate_with_core);
        EXPECT_FALSE(o.all_held) << c.text;
        EXPECT_EQ(o.report, c.report);
    }
}

}  // namespace

namespace {

TEST(Check, AFileOfSingleOperationsIsToldInOneLineThatCheckReadsWholeAuthentications)
{
    struct Case {
        std::string text;
        std::string report;
    };
    const std::string told = "The file holds no whole authentication: its 2 records give no key J, K and message; "
                             "check reads only records of a key, a message (M1 to Mn, or M and BLOCKS) and values "
                             "of its authentication.\n";
    const Case cases[] = {
        // As the tables of products and of the conditioning give them.
        {"# products\nX = 1\nY = 2\nMUL1 = 2\n\nX = 3\nY = 4\nMUL2 = C\n", told},
        // A lone M is the block of one step, as the table of the step gives it.
        {"P = 0\nX0 = 1\n\nV = 1\nW = 2\nM = 3\nZ = 4\n\n", told},
        // One whole authentication among them: each record reported as it is.
        {"X = 1\nMUL1 = 2\n\nJ = 1\nK = 2\nM1 = 3\nZ = 4\n", "line 1: vector 1: no field is named X\n"},
    };
    for (const Case& c : cases) {
        const CheckOutcome o = check_vectors(c.text, authenticate_with_core);
        EXPECT_FALSE(o.all_held);
        if (c.report == told) {
            EXPECT_EQ(o.report, told);
        } else {
            EXPECT_EQ(o.report.rfind(c.report, 0), 0u) << o.report;
            EXPECT_EQ(o.report.find("holds no whole authentication"), std::string::npos) << o.report;
        }
    }
}

TEST(Check, OneFaultOfARecordGivesOneReport)
{
    struct Case {
        std::string text;
        std::vector<std::string> report;  // the lines before the summary
    };
    const Case cases[] = {
        {"J = 1\nK = zz\nM1 = 3\nZ = 4\n",
         {"line 2: vector 1: K = zz is not a word of one to eight hexadecimal digits"}},
        {"J = 1x\nK = 2\nM1 = 3\nZ = 4\n",
         {"line 1: vector 1: J = 1x is not a word of one to eight hexadecimal digits"}},
        {"J = 1\nK = 2\nM1 = 3\nM2 = q\nZ = 4\n",
         {"line 4: vector 1: M2 = q is not a word of one to eight hexadecimal digits"}},
        {"J = 1\nK = 2\nM = q\nBLOCKS = 4\nZ = 4\n",
         {"line 3: vector 1: M = q is not a word of one to eight hexadecimal digits"}},
        {"J = 1\nK = 2\nM1 = 3\nZ = -4\n",
         {"line 4: vector 1: Z = -4 is not a word of one to eight hexadecimal digits"}},
        // A line that is no field may be the field missing: it is not also missing.
        {"J = 1\nK\nM1 = 3\nZ = 4\n", {"line 2: vector 1: not a field NAME = VALUE: K"}},
        {"J = 1\nK = 2\nM1 3\nZ = 4\n", {"line 3: vector 1: not a field NAME = VALUE: M1 3"}},
    };
    for (const Case& c : cases) {
        const CheckOutcome o = check_vectors(c.text, authenticate_with_core);
        std::vector<std::string> lines = testsupport::lines_of(o.report);
        ASSERT_FALSE(lines.empty());
        lines.pop_back();
        EXPECT_EQ(lines, c.report) << o.report;
    }
}

TEST(Check, AMalformedLineIsQuotedAtMost80CharactersWithEveryByteOfNoPrintableCharacterShown)
{
    struct Case {
        std::string line;
        std::string quoted;
    };
    // The pair at the limit shows that 80 characters stay whole and 100 are cut. ED A0 80 decodes
    // to D800, a surrogate, so its lead is escaped, and the two bytes after it are then escaped
    // one at a time because neither starts a character.
    const Case cases[] = {
        {std::string(100, 'a'), std::string(80, 'a') + "..."},
        {std::string(80, 'b'), std::string(80, 'b')},
        {"caf\xC3\xA9 \xE2\x82\xAC", "caf\xC3\xA9 \xE2\x82\xAC"},           // UTF-8 kept
        {"c1 \xC2\x85 nel", "c1 \\xC2\\x85 nel"},                           // C1 control
        {"bad \xC3 \xFF \xED\xA0\x80", "bad \\xC3 \\xFF \\xED\\xA0\\x80"},  // no characters, a surrogate
        {"esc \x1b[2J \x7f", "esc \\x1B[2J \\x7F"},
        {"over \xC0\xAF", "over \\xC0\\xAF"},  // an overlong form
    };
    for (const Case& c : cases) {
        const CheckOutcome o = check_vectors("J = 1\n" + c.line + "\n", authenticate_with_core);
        // The record also lacks K, a message and a value, so the line is searched for among the
        // other reports. The newline at the end makes the match exact: text left over after the
        // quotation would fail it.
        EXPECT_NE(o.report.find("line 2: vector 1: not a field NAME = VALUE: " + c.quoted + "\n"), std::string::npos)
            << o.report;
    }
}

TEST(Check, ALineBeyondTheLimitStopsTheCheckWhereItStands)
{
    const std::string vector = three_vectors();
    const std::string text = vector + "\n" + std::string(max_record_line + 1, 'Z') + "\n" + vector;
    const CheckOutcome o = check_vectors(text, authenticate_with_core);
    EXPECT_FALSE(o.all_held);
    const std::vector<std::string> report = testsupport::lines_of(o.report);
    ASSERT_EQ(report.size(), 2u) << o.report;
    const auto line = testsupport::lines_of(vector).size() + 2;
    EXPECT_EQ(report[0], "line " + std::to_string(line) +
                             ": longer than 4096 bytes, which no record's line is; "
                             "the check stops there.");
    // The vectors before the line are checked, and the record it cuts is not.
    const std::string held = check_vectors(vector, authenticate_with_core).report;  // "All N values of ..."
    const std::string values = held.substr(4, held.find(' ', 4) - 4);
    EXPECT_EQ(report[1], "Not all held: 0 values of " + values + " differ (in 0 of " + records_of_three +
                             " vectors checked); 1 malformed record not checked.");
}

}  // namespace
