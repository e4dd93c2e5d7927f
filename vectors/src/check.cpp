/*
 * Reads vectors from a stream, recomputes their authentications through the caller's function and
 * reports the values that differ, then a summary and a CheckEnd. check_vectors wraps check_stream,
 * which passes over a byte order mark and leading blanks and picks the JSON or the record form by
 * the next byte. When asked tests are given, match_asked compares a vector's inputs with its test
 * and marks that test answered. finish_against has to come after the last record, since it takes
 * the tests still unmarked as missing.
 */
#include "vectors/check.h"

#include <sstream>
#include <vector>

#include "records/record_reader.h"
#include "vectors/byte_order_mark.h"
#include "vectors/fields.h"
#include "vectors/json_check.h"
#include "vectors/record_writer.h"
#include "vectors/vector_record.h"

namespace vectors {

namespace {

// The singular goes with exactly 1, so zero reads "0 values".
std::string counted(std::uint64_t n, std::string_view one, std::string_view many)
{
    return std::to_string(n) + " " + std::string(n == 1 ? one : many);
}

// A record of one operation counts in both malformed and other_records. Records that match_asked
// turns away count in none of these fields, as their values are not compared.
struct Tally {
    std::size_t vectors = 0, values = 0;
    std::size_t differing_values = 0, differing_vectors = 0;
    std::size_t malformed = 0;
    std::size_t other_records = 0;  // of no whole authentication
};

std::string summary(const Tally& t)
{
    // Malformed records without a vector pass both tests here and give, for two of them, "0 values
    // of 0 differ (in 0 of 0 vectors checked); 2 malformed records not checked".
    if (t.vectors == 0 && t.malformed == 0) return "No vector to check.\n";
    if (t.differing_values == 0 && t.malformed == 0)
        return "All " + counted(t.values, "value", "values") + " of " + counted(t.vectors, "vector", "vectors") +
               " held.\n";
    std::string line = "Not all held: ";
    line += counted(t.differing_values, "value", "values") + " of " + std::to_string(t.values) + " differ";
    line += " (in " + std::to_string(t.differing_vectors) + " of " + counted(t.vectors, "vector", "vectors") +
            " checked)";
    if (t.malformed != 0)
        line += "; " + counted(t.malformed, "malformed record", "malformed records") + " not checked";
    return line + ".\n";
}

// A record with none of J, K and a numbered message is not meant as a whole
// authentication (a record of one operation, as the tables of products,
// conditioning, prelude and step give; the step's block is a lone M).
bool is_other_record(const records::RecordLines& lines)
{
    // A lone M fails the size test and M0 the digit test. The character after the M decides, so
    // M12 counts as a message block like M1.
    for (const records::FieldLine& f : lines.fields)
        if (f.name == "J" || f.name == "K" || f.name == "BLOCKS" ||
            (f.name.size() > 1 && f.name[0] == 'M' && f.name[1] >= '1' && f.name[1] <= '9'))
            return false;
    return true;
}

// The reports of such records are held back, up to this many records,
// until a whole authentication shows that the file is meant as vectors;
// a file of none of them is told so in one line.
constexpr std::size_t held_back_records = 64;

// A record goes through reading, matching against the asked tests, the work budget and the
// recomputation, in that order, and the first step that turns it away decides its verdict. A
// refused budget ends the whole check instead.
CheckEnd check_records(std::istream& in, int lines_before, Authenticator authenticate, const ReportSink& report,
                       const CheckProgress& progress, const CheckSettings& settings)
{
    Tally tally;
    VerdictCounts counts;
    // Malformed records are numbered too, so "vector 3" is the third record of the input, not the
    // third one checked.
    std::size_t number = 0;
    std::vector<std::string> held;  // the reports of other records held back
    bool holding = true;
    // Gives out the held lines in their order and ends the holding for good, so later reports go
    // straight out behind them.
    auto release = [&] {
        for (const std::string& line : held) report(line);
        held.clear();
        holding = false;
    };
    // The verdict is counted even when no sink is set, because finish_against builds its totals
    // from these counts.
    auto give = [&](const TestVerdict& v) {
        counts.add(v.verdict);
        if (settings.verdict) settings.verdict(v);
    };
    std::size_t unlisted = 0;  // differing values that --first leaves out
    records::RecordReader reader(in, lines_before);
    WorkBudget budget;
    while (const auto lines = reader.next()) {
        ++number;
        if (progress && number % 1000 == 0) progress(number);
        const std::string vector_name = "vector " + std::to_string(number);
        ReadVector read = read_vector(*lines);
        // Dropping the vector sends the record down the malformed path below. The later uses of
        // *vector.tc_id rely on this.
        if (read.vector && settings.against && !read.vector->tc_id) {
            read.problems.push_back({lines->first_line, "the record has no TCID, by which --against judges it"});
            read.vector.reset();
        }
        if (!read.vector) {
            ++tally.malformed;
            const bool other = is_other_record(*lines);
            tally.other_records += other;
            // This is settled before the record's own lines are added, so the lines of one record
            // are held or reported together.
            if (holding && (!other || held.size() >= held_back_records)) release();
            for (const records::LineProblem& p : read.problems) {
                std::string line = "line " + std::to_string(p.line) + ": " + vector_name + ": " + p.what + "\n";
                if (holding) held.push_back(std::move(line));
                else report(line);
            }
            // If the record has several TCID lines, the last one decides.
            TestVerdict v;
            // The id of a malformed record, when it gives one, is answered: not also missing.
            for (const records::FieldLine& f : lines->fields)
                if (f.name == "TCID") v.tc_id = test_id_of(f.value);
            // A later well-formed record with the same id is then judged a duplicate, since this
            // mark counts as the test's answer.
            if (settings.against && v.tc_id)
                if (const auto it = settings.against->tests.find(*v.tc_id); it != settings.against->tests.end())
                    it->second.answered = true;
            v.vector = number;
            v.verdict = Verdict::malformed;
            // front() needs at least one problem in the list; the TCID case above adds its own
            // before it drops the vector.
            v.what = read.problems.front().what;
            give(v);
            continue;
        }
        if (holding) release();
        const VectorRecord& vector = *read.vector;
        if (settings.against) {
            // This form passes 0 links and no tag, so a test asked with either comes back as
            // changed input. Whatever verdict returns here, the record's values are not
            // recomputed.
            if (auto v = match_asked(*settings.against, *vector.tc_id, vector.message, 0, std::nullopt)) {
                v->vector = number;
                report(vector_name + " (TCID " + std::to_string(*vector.tc_id) + "): " + v->what + "\n");
                give(*v);
                continue;
            }
        }
        // The work is charged before authenticate runs, and against the bytes read so far, so a
        // short record that asks for very many steps is stopped before the first of them.
        if (const std::size_t blocks = vector.message.blocks.size();
            !budget.take(WorkBudget::work_of(blocks, 1), reader.bytes_read())) {
            report("line " + std::to_string(lines->first_line) + ": " + vector_name + ": its " +
                   WorkBudget::refusal(blocks, 1));
            report(summary(tally));
            return CheckEnd::unreadable;
        }
        // Counted after the budget, so a refused vector is not among those the summary calls
        // checked.
        ++tally.vectors;
        // Only the values given are looked up: a record of a million
        // blocks that gives Z costs its steps, not three million names.
        const Authentication computed = authenticate(vector.message);

        TestVerdict verdict;
        verdict.tc_id = vector.tc_id;
        verdict.vector = number;
        bool differs = false;
        for (const GivenValue& given : vector.values) {
            ++tally.values;
            const Word want = value_named(computed, given.name).value();  // read_vector takes no other name
            if (given.value == want) continue;
            ++tally.differing_values;
            // Values left out of the report still count as differing: three wrong values in one
            // vector give one line, add 3 to differing_values and 2 to unlisted.
            if (differs && settings.first_only) {
                ++unlisted;
                continue;
            }
            // The verdict keeps the first differing value, so differs may be set only after this
            // test.
            if (!differs) {
                verdict.verdict = Verdict::failed;
                verdict.field = given.name;
                verdict.expected = hex8(want);
                verdict.given = hex8(given.value);
                verdict.what = given.name + " is " + hex8(given.value) + ", expected " + hex8(want);
            }
            differs = true;
            report(vector_name + ": " + given.name + " is " + hex8(given.value) + ", expected " + hex8(want) +
                   " (line " + std::to_string(given.line) + ")\n");
        }
        if (differs) ++tally.differing_vectors;
        give(verdict);
    }
    // Holding still on at the end means that no record released the reports. Three records of
    // single products, for example, get the one line below in place of their held problems, which
    // are dropped.
    const bool only_others = holding && tally.vectors == 0 && tally.other_records != 0 &&
                             tally.other_records == tally.malformed && reader.too_long_line() == 0;
    if (only_others) {
        report("The file holds no whole authentication: its " + counted(tally.other_records, "record", "records") +
               (tally.other_records == 1 ? " gives" : " give") +
               " no key J, K and message; check reads only records of a key, a message (M1 to Mn, or M "
               "and BLOCKS) and values of its authentication.\n");
        return CheckEnd::unreadable;
    }
    // Reached with lines still held when an overlong line ended the reading; they go out before
    // the closing lines so that the report keeps the input's order.
    if (holding) release();
    if (const int line = reader.too_long_line()) {
        report("line " + std::to_string(line) + ": longer than " + std::to_string(records::max_record_line) +
               " bytes, which no record's line is; the check stops there.\n");
        ++tally.malformed;  // the record it is in
        report(summary(tally));
        return CheckEnd::unreadable;
    }
    if (!settings.against && (tally.vectors != 0 || tally.malformed != 0)) report(with_own_inputs(summary(tally)));
    else report(summary(tally));
    if (unlisted != 0)
        report("--first: the first value that differs listed for each vector; " +
               counted(unlisted, "more value differs", "more values differ") + " unlisted.\n");
    // The asked tests decide the result here, not the tally: an input without records ends as
    // not_all when tests were asked, since they are missing, and not as unreadable.
    if (settings.against) {
        const bool all = finish_against(*settings.against, counts, report, settings.verdict);
        return all ? CheckEnd::all_passed : CheckEnd::not_all;
    }
    if (tally.vectors == 0 && tally.malformed == 0) return CheckEnd::unreadable;  // no vector
    return tally.vectors != 0 && tally.differing_values == 0 && tally.malformed == 0 ? CheckEnd::all_passed
                                                                                     : CheckEnd::not_all;
}

// Gives the number of blocks and not their words, which keeps the line short for a long message.
std::string shown_inputs(const Message& m, std::size_t links)
{
    std::string s = "J = " + hex8(m.j) + ", K = " + hex8(m.k) + ", " + counted(m.blocks.size(), "block", "blocks");
    if (links != 0) s += ", " + counted(links, "link", "links");
    return s;
}

}  // namespace

// The text follows "its " in the caller's line. One link is left out: 5 blocks give "5 blocks ask
// for", and with 3 links "3 links of 5 blocks ask for".
std::string WorkBudget::refusal(std::uint64_t blocks, std::uint64_t links)
{
    std::string what = counted(blocks, "block", "blocks");
    if (links > 1) what = counted(links, "link", "links") + " of " + what;
    return what + " ask for " + std::to_string(work_of(blocks, links)) +
           " steps of work, more than is left of what check does for a file (" + std::to_string(file_work) +
           " steps, and " + std::to_string(work_per_byte) + " for each byte read); the check stops there.\n";
}

std::string_view verdict_name(Verdict verdict)
{
    switch (verdict) {
    case Verdict::passed: return "passed";
    case Verdict::failed: return "failed";
    case Verdict::missing: return "missing";
    case Verdict::unexpected: return "unexpected";
    case Verdict::duplicate: return "duplicate";
    case Verdict::changed_input: return "changed-input";
    case Verdict::malformed: return "malformed";
    }
    // Reached only by a value outside the enumerators; without a default label, a compiler can
    // warn when a new verdict has no case.
    return "malformed";
}

// An empty result means that the inputs are as asked and the caller goes on to judge the values.
// Otherwise the verdict is complete but for the vector's number, which the caller fills in.
std::optional<TestVerdict> match_asked(AskedTests& asked, std::uint64_t tc_id, const Message& message,
                                       std::size_t links, std::optional<Word> tag)
{
    TestVerdict v;
    v.tc_id = tc_id;
    const auto it = asked.tests.find(tc_id);
    if (it == asked.tests.end()) {
        v.verdict = Verdict::unexpected;
        v.what = "unexpected: no test of this id was asked";
        return v;
    }
    AskedTest& a = it->second;
    if (a.answered) {
        v.verdict = Verdict::duplicate;
        v.what = "duplicate: the test is answered more than once; the first answer is judged";
        return v;
    }
    // Set before the comparison, so an answer with changed inputs is not also reported missing,
    // and a second try at the same id is a duplicate.
    a.answered = true;
    std::string changed;
    // Only the first difference is told, in the order j, k, blocks, links, tag.
    if (message.j != a.message.j) changed = "j is " + hex8(message.j) + ", asked " + hex8(a.message.j);
    else if (message.k != a.message.k) changed = "k is " + hex8(message.k) + ", asked " + hex8(a.message.k);
    else if (message.blocks != a.message.blocks) {
        const auto& g = message.blocks;
        const auto& w = a.message.blocks;
        // Stops at the first differing block or at the end of the shorter message. Two blocks that
        // match the first two of three asked leave i at 2, so the lengths are told; a difference
        // at i = 1 is told as block 2, even if the lengths differ too.
        std::size_t i = 0;
        while (i < g.size() && i < w.size() && g[i] == w[i]) ++i;
        changed =
            i < g.size() && i < w.size()
                ? block_field('M', i + 1) + " is " + hex8(g[i]) + ", asked " + hex8(w[i])
                : "the message has " + counted(g.size(), "block", "blocks") + ", asked " + std::to_string(w.size());
    } else if (links != a.links) changed = "links is " + std::to_string(links) + ", asked " + std::to_string(a.links);
    else if (tag != a.tag)
        changed = "the tag is " + (tag ? hex8(*tag) : std::string("not given")) + ", asked " +
                  (a.tag ? hex8(*a.tag) : std::string("none"));
    // Each branch above writes some text, so an empty string means that nothing differed.
    if (changed.empty()) return std::nullopt;
    v.verdict = Verdict::changed_input;
    v.what = "changed-input: " + changed + " (asked: " + shown_inputs(a.message, a.links) + ")";
    return v;
}

// Adds a missing verdict for each unanswered test to the caller's counts before the totals are
// written, so it should run once, after the last answer.
bool finish_against(AskedTests& asked, VerdictCounts& counts, const ReportSink& report, const VerdictSink& verdict)
{
    for (const auto& [id, test] : asked.tests) {
        if (test.answered) continue;
        TestVerdict v;
        v.tc_id = id;
        v.verdict = Verdict::missing;
        v.what = "missing: asked and not answered";
        counts.add(v.verdict);
        report("tcId " + std::to_string(id) + ": " + v.what + "\n");
        if (verdict) verdict(v);
    }
    std::string line =
        "Against the " + counted(asked.tests.size(), "test", "tests") + " asked in " + asked.name + ":";
    bool first = true;
    for (const Verdict v : all_verdicts) {
        line += first ? " " : ", ";
        first = false;
        line += std::to_string(counts[v]) + " " + std::string(verdict_name(v));
    }
    report(line + ".\n");
    // Every test asked passed, and nothing else was given.
    std::size_t given = 0;
    for (const Verdict v : all_verdicts) given += counts[v];
    // The second comparison catches extra answers: with 3 tests asked and passed and one
    // unexpected id, passed is 3 but given is 4, and the result is false.
    return counts[Verdict::passed] == asked.tests.size() && given == asked.tests.size();
}

CheckEnd check_stream(std::istream& in, Authenticator authenticate, const ReportSink& report,
                      const CheckProgress& progress, const CheckSettings& settings)
{
    // Declared before the stream that reads through it, so it is destroyed after that stream.
    WithoutByteOrderMark unmarked(*in.rdbuf());
    std::istream input(&unmarked);
    input.exceptions(in.exceptions());  // a failed read throws its reason, as it did
    std::size_t bytes_before = unmarked.skipped();
    // The blanks before the first other byte tell the form; the line ends
    // among them count for the record form's line numbers.
    int lines_before = 0;
    // sgetc looks at a byte without taking it and snextc steps on first, so the first byte that is
    // not blank stays for the chosen reader. Two line ends before the first record give
    // lines_before = 2; a CR LF pair counts once.
    for (int c = unmarked.sgetc(); c == ' ' || c == '\t' || c == '\r' || c == '\n'; c = unmarked.snextc()) {
        lines_before += c == '\n';
        ++bytes_before;
    }
    // Empty input matches neither bracket and goes to the record form, which reports that there is
    // no vector.
    if (unmarked.sgetc() == '{' || unmarked.sgetc() == '[')
        return check_json_stream(input, authenticate, report, progress, settings, bytes_before);
    return check_records(input, lines_before, authenticate, report, progress, settings);
}

// Runs the stream check on a copy of the text and joins the report lines into one string. The
// progress function is left empty, which check_records tests for before it calls it.
CheckOutcome check_vectors(std::string_view text, Authenticator authenticate, const CheckSettings& settings)
{
    std::istringstream in{std::string(text)};
    CheckOutcome outcome;
    outcome.end = check_stream(
        in, authenticate, [&outcome](std::string_view line) { outcome.report += line; }, {}, settings);
    // False both for values that differ and for unreadable input; outcome.end tells the two apart.
    outcome.all_held = outcome.end == CheckEnd::all_passed;
    return outcome;
}

}  // namespace vectors
