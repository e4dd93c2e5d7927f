#include "vectors/probe.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <functional>
#include <system_error>

#include <unistd.h>

#include "maa/mainloop.h"
#include "maa/prelude.h"
#include "maa/state.h"
#include "maa/trace.h"
#include "records/quoted_text.h"
#include "vectors/case_drawing.h"
#include "vectors/child_program.h"
#include "vectors/hex_word.h"
#include "vectors/record_writer.h"
#include "vectors/test_case.h"

namespace vectors {

namespace {

// The place of a value in the order the algorithm computes them; nothing
// for a name of no value of a message of `blocks` blocks.
std::optional<std::size_t> order_of(std::string_view name, std::size_t blocks)
{
    // Ranks 0 to 5 are the prelude, three ranks follow for each block, and the coda takes the last
    // five: with 2 blocks V1 is 6, Y2 is 6 + 3 * 1 + 2 = 11, X_S is 12 and Z is 16.
    static constexpr std::string_view prelude[] = {"X0", "Y0", "V0", "W", "S", "T"};
    static constexpr std::string_view coda[] = {"X_S", "Y_S", "X_T", "Y_T", "Z"};
    for (std::size_t i = 0; i < std::size(prelude); ++i)
        if (name == prelude[i]) return i;
    for (std::size_t i = 0; i < std::size(coda); ++i)
        if (name == coda[i]) return std::size(prelude) + 3 * blocks + i;
    // X0, Y0 and V0 have matched above, so a zero here could only lead a number; refusing it gives
    // each block value one spelling, V1 but not V01.
    if (name.size() < 2 || name[1] == '0') return std::nullopt;
    const std::size_t letter = std::string_view("VXY").find(name.front());
    if (letter == std::string_view::npos) return std::nullopt;
    std::size_t block = 0;
    for (const char c : name.substr(1)) {
        // Stops as soon as the number passes the block count, so a long run of digits is refused
        // before it could overflow.
        if (c < '0' || c > '9' || block > blocks) return std::nullopt;
        block = block * 10 + static_cast<std::size_t>(c - '0');
    }
    if (block == 0 || block > blocks) return std::nullopt;
    return std::size(prelude) + 3 * (block - 1) + letter;
}

struct Verdict {
    enum Kind { passed, wrong, malformed } kind = passed;
    std::string what;  // the first wrong value, or what is wrong with the line
};

// Syntax comes first: a line that read_answer cannot parse is malformed, and none of its values is
// compared. In the difference found, `first` is the right value and `second` the given one, hence
// their order in the message.
Verdict judge(const std::string& line, const Message& message, const Authentication& right)
{
    const auto read = read_answer(line, message.blocks.size());
    if (const auto* problem = std::get_if<std::string>(&read)) return {Verdict::malformed, *problem};
    const auto wrong = first_wrong_value(std::get<Answer>(read), right);
    if (!wrong) return {};
    return {Verdict::wrong, wrong->name + " is " + hex8(wrong->second) + ", expected " + hex8(wrong->first)};
}

// The end of one run of the program on a list of messages.
struct Run {
    std::size_t answered = 0;           // before the first failure
    std::optional<std::size_t> failed;  // the message that failed
    Verdict verdict;                    // of that message
    std::string answer;                 // its answer line
    ChildProgram::Stop stop = ChildProgram::Stop::none;
    std::string ended;          // how the program ended, when it did
    unsigned limit_ms = 0;      // the wait for each answer
    bool one_line = true;       // no line came after every question was answered
    bool nothing_came = false;  // not a byte of output in the whole run
    std::size_t unended = 0;    // bytes of output after the last line end
};

constexpr std::size_t window = 64;
const std::string no_question = "an answer to no question";

// Runs the program afresh on the messages that `message_at` gives (nothing
// past the last), each judged as its answer comes, each answer waited for
// `limit_ms`; stops at the first that fails. Throws std::system_error when
// the program cannot be run.
Run run_program(const ProbeCommand& command, const std::function<std::optional<Message>(std::size_t)>& message_at,
                Authenticator authenticate, unsigned limit_ms)
{
    ChildProgram program(command.program);
    Run run;
    run.limit_ms = limit_ms;
    std::deque<Message> asked;
    std::size_t next = 0;
    run.stop = program.exchange(
        [&]() -> std::optional<std::string> {
            std::optional<Message> m = message_at(next);
            if (!m) return std::nullopt;
            ++next;
            asked.push_back(std::move(*m));
            return question_line(asked.back());
        },
        [&](const std::string& line) {
            if (asked.empty()) {
                run.failed = run.answered;
                run.verdict = {Verdict::malformed, no_question};
                run.answer = line;
                run.one_line = false;
                return false;
            }
            const Message m = std::move(asked.front());
            asked.pop_front();
            Verdict v = judge(line, m, authenticate(m));
            if (v.kind != Verdict::passed) {
                run.failed = run.answered;
                run.verdict = std::move(v);
                run.answer = line;
                return false;
            }
            ++run.answered;
            return true;
        },
        window, limit_ms);
    if (run.stop == ChildProgram::Stop::ended) run.ended = program.how_it_ended();
    run.nothing_came = program.wrote_nothing();
    run.unended = program.unended_bytes();
    return run;
}

Run run_program(const ProbeCommand& command, const std::function<std::optional<Message>(std::size_t)>& message_at,
                Authenticator authenticate)
{
    return run_program(command, message_at, authenticate, command.time_limit_ms);
}

// "5 s", or "1.5 s" for a wait cut to what was left of a budget.
std::string seconds(unsigned ms)
{
    std::string text = std::to_string(ms / 1000);
    if (ms % 1000 >= 100) {
        text += '.';
        text += static_cast<char>('0' + ms % 1000 / 100);
    }
    text += " s";
    return text;
}

// The usual cause of an answer that never comes: output held in a buffer,
// as C's stdio and Python hold what they write to a pipe.
constexpr std::string_view flush_hint =
    "flush the output after each answer (in C fflush(stdout) after each line, or setvbuf(stdout, NULL, _IOLBF, "
    "0) once; in Python print(..., flush=True), or run it with python3 -u)";

// Why the run stopped before its last answer, for the report.
std::string stopped_line(const Run& run, std::string_view what)
{
    switch (run.stop) {
    case ChildProgram::Stop::timed_out: {
        const std::string no_answer = "No answer to " + std::string(what) + " within " + seconds(run.limit_ms);
        const std::string otherwise = ". Otherwise it hangs, or waits for more than one line.\n";
        if (run.nothing_came)
            return no_answer +
                   ", and nothing at all came from the program: its output is most likely held in a buffer; " +
                   std::string(flush_hint) + otherwise;
        if (run.unended > 0)
            return no_answer + ": " + std::to_string(run.unended) +
                   (run.unended == 1 ? " byte came" : " bytes came") +
                   " after the last line end, and no line end: each answer ends with one, or its output is held "
                   "in a buffer; " +
                   std::string(flush_hint) + otherwise;
        return no_answer + ": the program hangs, waits for more than one line, or holds its answer in a buffer; " +
               std::string(flush_hint) + ".\n";
    }
    case ChildProgram::Stop::ended:
        return "The program ended (" + run.ended + ") before it answered " + std::string(what) + ".\n";
    case ChildProgram::Stop::too_long:
        return "The program wrote more than " + std::to_string(ChildProgram::max_answer) +
               " bytes without a line end in answer to " + std::string(what) + ".\n";
    case ChildProgram::Stop::none: break;
    }
    return "";
}

// The smallest failing message that shrinking finds, its answer, and how
// many runs it took.
struct Shrunk {
    Message message;
    std::string answer;  // to the message, in the run where it failed
    Verdict verdict;
    std::size_t runs = 0;
    Run alone;               // the failing message asked first of a fresh run
    bool cut_short = false;  // shrinking stopped at its limit of runs or time
    bool alone_fails() const { return alone.failed == 0u && alone.verdict.kind == Verdict::wrong; }
};

constexpr std::size_t max_shrink_runs = 60;
constexpr auto shrink_time = std::chrono::seconds(20);

// Fewer blocks, or as many and smaller words from J on.
bool words_simpler(const Message& a, const Message& b)
{
    // Length decides first; then J, K and the blocks compare lexicographically, so J 1 with K
    // FFFFFFFF is simpler than J 2 with K 0. The order is strict, so shrink cannot return to an
    // earlier message and its loop over simpler words ends.
    if (a.blocks.size() != b.blocks.size()) return a.blocks.size() < b.blocks.size();
    auto key = [](const Message& m) {
        std::vector<Word> w{m.j, m.k};
        w.insert(w.end(), m.blocks.begin(), m.blocks.end());
        return w;
    };
    return key(a) < key(b);
}

// The operands X xor M and Y xor M of the step on a message's last block.
struct Operands {
    Word x = 0, y = 0;
};

// The state before the message's last block.
maa::State before_last_block(const Message& m)
{
    maa::State st;
    maa::DiscardTrace quiet;
    maa::open_message(st, m.j, m.k, quiet);
    for (std::size_t i = 0; i + 1 < m.blocks.size(); ++i) maa::mainloop2(st, m.blocks[i]);
    return st;
}

// Needs at least one block, as aimed does, because both use blocks.back(). Shrinking never takes
// the last remaining block out.
Operands last_operands(const Message& m)
{
    const maa::State st = before_last_block(m);
    return {st.x ^ m.blocks.back(), st.y ^ m.blocks.back()};
}

// The message with its last block chosen so that X xor M (or Y xor M) is as given.
Message aimed(Message m, const Operands& kept, bool keep_x)
{
    const maa::State st = before_last_block(m);
    // Xor undoes itself: M = X xor kept.x makes X xor M equal kept.x. With X 0F and kept.x 33, M
    // becomes 3C, and 0F xor 3C is 33 again. One M serves both operands, so in general only one of
    // them can be held.
    m.blocks.back() = keep_x ? st.x ^ kept.x : st.y ^ kept.y;
    return m;
}

Shrunk shrink(const ProbeCommand& command, Message failing, Authenticator authenticate)
{
    Shrunk s;
    s.message = std::move(failing);
    // Each run waits for an answer no longer than what is left of the
    // budget, however long the program takes to start or to answer.
    const auto deadline = std::chrono::steady_clock::now() + shrink_time;
    auto run_candidates = [&](const std::vector<Message>& candidates) -> std::optional<Run> {
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        if (s.runs >= max_shrink_runs || left.count() <= 0) {
            s.cut_short = true;
            return std::nullopt;
        }
        ++s.runs;
        const unsigned wait = std::min(command.time_limit_ms, static_cast<unsigned>(left.count()));
        Run run = run_program(
            command,
            [&](std::size_t i) { return i < candidates.size() ? std::optional(candidates[i]) : std::nullopt; },
            authenticate, wait);
        if (run.stop == ChildProgram::Stop::timed_out && wait < command.time_limit_ms) s.cut_short = true;
        return run;
    };
    // The first of the candidates that still fails, each asked in one fresh run.
    auto first_failing = [&](const std::vector<Message>& candidates) -> std::optional<Message> {
        if (candidates.empty()) return std::nullopt;
        const std::optional<Run> run = run_candidates(candidates);
        if (!run || !run->failed || run->verdict.kind != Verdict::wrong) return std::nullopt;
        s.answer = run->answer;
        s.verdict = run->verdict;
        return candidates[*run->failed];
    };
    s.alone = run_candidates({s.message}).value();  // the first run is always within the budget
    if (!s.alone_fails()) return s;
    s.answer = s.alone.answer;
    s.verdict = s.alone.verdict;
    // Fewer blocks: the shortest failing prefix first (a fault in the
    // step of block b fails with every prefix that holds b), then halves,
    // quarters, ... of the message taken out.
    for (bool shorter = true; shorter && s.message.blocks.size() > 1;) {
        std::vector<Message> candidates;
        const std::size_t n = s.message.blocks.size();
        for (std::size_t keep = 1; keep < n; ++keep) {
            Message m = s.message;
            m.blocks.resize(keep);
            candidates.push_back(std::move(m));
        }
        for (std::size_t size = n - 1; size >= 1; size = size == 1 ? 0 : std::max<std::size_t>(1, size / 2))
            for (std::size_t at = 0; at + size <= n; at += size) {
                Message m = s.message;
                m.blocks.erase(m.blocks.begin() + static_cast<std::ptrdiff_t>(at),
                               m.blocks.begin() + static_cast<std::ptrdiff_t>(at + size));
                candidates.push_back(std::move(m));
            }
        const auto found = first_failing(candidates);
        shorter = found.has_value();
        if (found) s.message = *found;
    }
    // Simpler words: each change offered as it is, and with the last block
    // aimed again so that the products of its step keep an operand (X xor M,
    // or Y xor M) as it was, where a fault in that step is likely to lie.
    for (bool simpler = true; simpler;) {
        const Operands kept = last_operands(s.message);
        std::vector<Message> candidates;
        auto offer = [&](const Message& m) {
            for (Message c : {m, aimed(m, kept, true), aimed(m, kept, false)})
                if (words_simpler(c, s.message) &&
                    std::find_if(candidates.begin(), candidates.end(), [&c](const Message& o) {
                        return o.j == c.j && o.k == c.k && o.blocks == c.blocks;
                    }) == candidates.end())
                    candidates.push_back(std::move(c));
        };
        Message zero = s.message;
        zero.j = zero.k = 0;
        std::fill(zero.blocks.begin(), zero.blocks.end(), 0);
        offer(zero);
        offer(Message{0, 0, {s.message.blocks.back()}});  // the last block alone
        Message zero_blocks = s.message;
        std::fill(zero_blocks.blocks.begin(), zero_blocks.blocks.end(), 0);
        offer(zero_blocks);
        for (std::size_t i = 0; i + 1 < s.message.blocks.size(); ++i) {
            Message m = s.message;
            m.blocks.erase(m.blocks.begin() + static_cast<std::ptrdiff_t>(i));
            offer(m);
        }
        const std::size_t words = 2 + s.message.blocks.size();
        for (std::size_t p = 0; p < words; ++p) {
            auto word_of = [p](Message& m) -> Word& { return p == 0 ? m.j : p == 1 ? m.k : m.blocks[p - 2]; };
            Message copy = s.message;
            const Word v = word_of(copy);
            std::vector<Word> simpler_values = {0, 1, v & 0xFFu, v & 0xFFFFu, v & 0xFFFFFFu};
            for (int byte = 3; byte >= 0; --byte) simpler_values.push_back(v & ~(0xFFu << (8 * byte)));
            for (const Word w : simpler_values) {
                if (w >= v) continue;
                Message m = s.message;
                word_of(m) = w;
                offer(m);
            }
        }
        const auto found = first_failing(candidates);
        simpler = found.has_value();
        if (found) s.message = *found;
    }
    return s;
}

// The values the answer names, as the right authentication gives them.
std::string expected_answer(const std::string& given, const Message& message, const Authentication& right)
{
    const auto read = read_answer(given, message.blocks.size());
    const auto* answer = std::get_if<Answer>(&read);
    // A bare word or an unreadable answer gets only the right Z; a named answer gets the same
    // names in the same order, so the report's two lines can be compared field by field.
    if (!answer || (answer->values.size() == 1 && given.find('=') == std::string::npos)) return hex8(right.z);
    std::string line;
    for (const Field& f : answer->values) {
        if (!line.empty()) line += ' ';
        line += f.name + "=" + hex8(value_named(right, f.name).value_or(0));
    }
    return line;
}

// What a failing message, asked alone in a fresh run, showed of the
// program instead of the same failure.
std::string alone_line(const Run& alone, std::string_view what)
{
    const std::string asked = "Asked alone in a fresh run of the program ";
    if (!alone.one_line)
        return asked + std::string(what) + " is answered, then the program writes another line, \"" +
               records::quoted(alone.answer) + "\"" +
               ": it answers a question with more than one line, so that its lines fell out of step with the "
               "questions.\n";
    if (alone.failed)
        return asked + "the answer to " + std::string(what) + " is malformed: " + alone.verdict.what + ".\n";
    if (alone.stop != ChildProgram::Stop::none)
        return asked + "it did not fail so again. " + stopped_line(alone, what);
    return "";
}

// The question written whole to a file of its own in $TMPDIR (or /tmp),
// for a question too long to show; its path, or why it could not be.
std::string question_file(const std::string& question)
{
    const char* dir = std::getenv("TMPDIR");
    std::string path = std::string(dir && *dir ? dir : "/tmp") + "/maa-vectors-question-XXXXXX.txt";
    const int fd = ::mkstemps(path.data(), 4);
    if (fd < 0) return "not written (" + std::string(std::strerror(errno)) + ")";
    const std::string line = question + "\n";
    std::size_t written = 0;
    while (written < line.size()) {
        const ssize_t n = ::write(fd, line.data() + written, line.size() - written);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            const int error = errno;
            ::close(fd);
            ::unlink(path.c_str());
            return "not written (" + std::string(std::strerror(error)) + ")";
        }
        written += static_cast<std::size_t>(n);
    }
    ::close(fd);
    return path;
}

// The report's question line, cut as the answers are; a question longer
// than that is written whole to a file, and a line after it says where.
std::string question_lines(const Message& message)
{
    const std::string question = question_line(message);
    std::string text = "  question: " + records::quoted(question) + "\n";
    if (question.size() > records::max_quoted_characters)
        text += "  whole question (" + std::to_string(message.blocks.size() + 2) +
                " words, one line, as it was asked): " + question_file(question) + "\n";
    return text;
}

// Whether an answer gave the authenticator alone, no NAME=WORD pair.
bool z_alone(const std::string& answer) { return answer.find('=') == std::string::npos; }

constexpr std::string_view values_hint =
    "  The answer gives Z alone: answer NAME=WORD pairs of the values before it too (X0, Y0, V0, W, S, T; Vi, "
    "Xi, Yi after block i; X_S, Y_S, X_T, Y_T; Z) and probe names the first value that differs.\n";

// The shrunk failure: its question, the answer expected and the one given,
// the three cut alike.
void failure_details(const Shrunk& s, Authenticator authenticate, std::string& report)
{
    const Authentication right = authenticate(s.message);
    report += question_lines(s.message);
    report += "  expected: " + records::quoted(expected_answer(s.answer, s.message, right)) + "\n";
    report += "  given:    " + records::quoted(s.answer) + "\n";
}

// The report's last line: how many passed before the failure, and the wait for each.
std::string passed_line(std::size_t answered, std::string_view one, std::string_view many, unsigned limit_ms)
{
    if (answered == 0)
        return "It was the first " + std::string(one) + "; each answer has " + seconds(limit_ms) + ".\n";
    return std::to_string(answered) + " " + std::string(answered == 1 ? one : many) +
           " passed before it, each answered within " + seconds(limit_ms) + ".\n";
}

// The verdict of the test a run stopped at, and for a wrong value the first
// that differs, with the values expected and given.
void describe_failure(const Run& run, const Message& message, Authenticator authenticate, ProbeFailure& failure)
{
    failure.verdict = !run.failed ? "missing" : run.verdict.kind == Verdict::malformed ? "malformed" : "failed";
    if (!run.failed || run.verdict.kind != Verdict::wrong) return;
    const auto read = read_answer(run.answer, message.blocks.size());
    if (const auto* answer = std::get_if<Answer>(&read))
        if (const auto wrong = first_wrong_value(*answer, authenticate(message))) {
            failure.field = wrong->name;
            failure.expected = hex8(wrong->first);
            failure.given = hex8(wrong->second);
        }
}

ProbeOutcome probe_tests(const ProbeCommand& command, Authenticator authenticate)
{
    GenerateOptions options;
    options.count = command.count;
    options.seed = command.seed;
    options.min_blocks = command.min_blocks;
    options.max_blocks = command.max_blocks;
    options.format = Format::json;
    VectorDrawer drawer(options.seed, options.min_blocks, options.max_blocks);
    // After the vectors, the sets of kept state: tests that share J, K or the key with the one before.
    GroupDrawer state(options, state_place);
    const std::size_t total = command.count + state.size();
    std::vector<DrawnVector> drawn_so_far;  // the window's worth, by index
    std::size_t first_kept = 0;
    std::vector<std::uint64_t> asked_ids;  // of every test asked, in order, for --report json
    const bool keep_ids = command.report == ReportForm::json;
    auto message_at = [&](std::size_t i) -> std::optional<Message> {
        if (i >= total) return std::nullopt;
        if (i < command.count) {
            drawn_so_far.push_back(drawer.draw(i));
        } else {
            TestPlan plan = state.next();
            drawn_so_far.push_back(DrawnVector{state_place, nullptr, plan.in_group, std::move(plan.message)});
        }
        if (keep_ids) asked_ids.push_back(test_id(drawn_so_far.back().place, drawn_so_far.back().in_kind));
        if (drawn_so_far.size() > 4 * window) {
            drawn_so_far.erase(drawn_so_far.begin(), drawn_so_far.begin() + static_cast<std::ptrdiff_t>(window));
            first_kept += window;
        }
        return drawn_so_far.back().message;
    };
    ProbeOutcome out;
    const Run run = run_program(command, message_at, authenticate);
    const std::string limit = ", each answered within " + seconds(command.time_limit_ms);
    out.passed = run.answered;
    if (keep_ids)
        out.passed_ids.assign(asked_ids.begin(), asked_ids.begin() + static_cast<std::ptrdiff_t>(run.answered));
    if (!run.failed && run.stop == ChildProgram::Stop::none) {
        out.report = "All " + std::to_string(run.answered) + " tests passed" + limit + ".\n";
        return out;
    }
    out.status = 1;
    const std::size_t index = run.failed.value_or(run.answered);
    const std::string test = "test " + std::to_string(index + 1) + " of " + std::to_string(total);
    std::string label;
    Message message;
    ProbeFailure failure;
    if (index >= first_kept && index - first_kept < drawn_so_far.size()) {
        const DrawnVector& d = drawn_so_far[index - first_kept];
        failure.tc_id = test_id(d.place, d.in_kind);
        label = " (tcId " + std::to_string(*failure.tc_id) + ", " +
                (d.kind ? std::string(d.kind->name) : group_type(case_kinds, d.place)) + ")";
        message = d.message;
    }
    failure.what = run.failed ? run.verdict.what : stopped_line(run, test);
    describe_failure(run, message, authenticate, failure);
    out.failure = failure;
    const std::string passed = passed_line(run.answered, "test", "tests", command.time_limit_ms);
    if (!run.failed) {
        out.report = stopped_line(run, test + label) + question_lines(message) + passed;
        return out;
    }
    if (run.verdict.kind == Verdict::malformed) {
        out.report = "The answer to " + test + label + " is malformed: " + run.verdict.what + ".\n" +
                     question_lines(message) + "  given:    " + records::quoted(run.answer) + "\n" + passed;
        return out;
    }
    out.report = "Test " + test.substr(5) + label + " failed: " + run.verdict.what + ".\n";
    const Shrunk s = shrink(command, message, authenticate);
    if (!s.alone_fails()) {
        const std::string instead = alone_line(s.alone, "it");
        out.report += (instead.empty() ? "Asked alone in a fresh run of the program it passes: the program keeps "
                                         "state from one message into the next.\n"
                                       : instead) +
                      question_lines(message) + "  given:    " + records::quoted(run.answer) + "\n" +
                      (z_alone(run.answer) ? std::string(values_hint) : std::string()) + passed;
        return out;
    }
    out.report += "Shrunk in " + std::to_string(s.runs) + " runs of the program" +
                  (s.cut_short ? " (stopped at " + std::to_string(max_shrink_runs) + " runs or " +
                                     std::to_string(shrink_time.count()) + " s)"
                               : std::string()) +
                  " to the smallest input found that still fails (" + std::to_string(s.message.blocks.size()) +
                  (s.message.blocks.size() == 1 ? " block" : " blocks") + "):\n";
    failure_details(s, authenticate, out.report);
    out.report += "  first value that differs: " + s.verdict.what + "\n";
    if (z_alone(s.answer)) out.report += values_hint;
    out.report += passed;
    return out;
}

ProbeOutcome probe_chain(const ProbeCommand& command, Authenticator authenticate)
{
    RandomSource random = stream_of(command.seed, chain_place);
    Message link = draw_message(uniform_case, random, command.min_blocks, command.max_blocks);
    // The links asked and not yet answered, in order.
    std::deque<Message> links;
    Message next = link;
    std::size_t made = 0;
    auto message_at = [&](std::size_t i) -> std::optional<Message> {
        if (i >= command.chain) return std::nullopt;
        links.push_back(next);
        if (links.size() > 2 * window) links.pop_front();
        const Word z = authenticate(next).z;
        next.k = next.j ^ next.k;
        next.j = z;
        ++made;
        return links.back();
    };
    ProbeOutcome out;
    out.chain = true;
    const Run run = run_program(command, message_at, authenticate);
    const std::string limit = ", each answered within " + seconds(command.time_limit_ms);
    const std::string n = std::to_string(command.chain);
    out.passed = run.answered;
    if (!run.failed && run.stop == ChildProgram::Stop::none) {
        out.report = "All " + n + " links of the chain passed" + limit + "; the last Z is " +
                     hex8(authenticate(links.back()).z) + ".\n";
        return out;
    }
    out.status = 1;
    const std::size_t index = run.failed.value_or(run.answered);
    const std::string what = "link " + std::to_string(index + 1) + " of " + n;
    const Message failing = links[links.size() - (made - index)];
    ProbeFailure failure;
    failure.link = index + 1;
    failure.what = run.failed ? run.verdict.what : stopped_line(run, what);
    describe_failure(run, failing, authenticate, failure);
    out.failure = failure;
    const std::string passed = passed_line(run.answered, "link", "links", command.time_limit_ms);
    if (!run.failed) {
        out.report = stopped_line(run, what) + question_lines(failing) + passed;
        return out;
    }
    out.report = "The chain went wrong at " + what + ": " + run.verdict.what + ".\n";
    const Run alone = run_program(
        command, [&](std::size_t i) { return i == 0 ? std::optional(failing) : std::nullopt; }, authenticate);
    if (!alone.failed && alone.stop == ChildProgram::Stop::none)
        out.report += "Asked alone in a fresh run of the program the link passes: state survives from one "
                      "computation into the next.\n";
    else if (!alone.one_line) out.report += alone_line(alone, "the link");
    out.report += question_lines(failing) + "  given:    " + records::quoted(run.answer) + "\n";
    if (run.verdict.kind == Verdict::wrong && z_alone(run.answer)) out.report += values_hint;
    out.report += passed;
    return out;
}

}  // namespace

std::string question_line(const Message& message)
{
    std::string line = hex8(message.j);
    line += ' ';
    line += hex8(message.k);
    for (const Word m : message.blocks) {
        line += ' ';
        line += hex8(m);
    }
    return line;
}

std::variant<Answer, std::string> read_answer(std::string_view line, std::size_t blocks)
{
    Answer answer;
    std::vector<std::string_view> items;
    for (std::size_t at = 0; at < line.size();) {
        const std::size_t end = std::min(line.find_first_of(" \t", at), line.size());
        if (end > at) items.push_back(line.substr(at, end - at));
        at = end + 1;
    }
    if (items.empty()) return std::string("an empty line");
    if (items.size() == 1 && items[0].find('=') == std::string_view::npos) {
        const auto z = hex_word(items[0]);
        if (!z) return records::quoted(items[0]) + " is not a word of one to eight hexadecimal digits";
        answer.values.push_back({"Z", *z});
        return answer;
    }
    bool has_z = false;
    for (const std::string_view item : items) {
        const std::size_t eq = item.find('=');
        if (eq == std::string_view::npos) return records::quoted(item) + " is not NAME=WORD";
        const std::string_view name = item.substr(0, eq);
        if (!order_of(name, blocks))
            return "no value of a message of " + std::to_string(blocks) + " blocks is named " + records::quoted(name);
        const auto w = hex_word(item.substr(eq + 1));
        if (!w) return records::quoted(item) + ": not a word of one to eight hexadecimal digits";
        for (const Field& f : answer.values)
            if (f.name == name) return records::quoted(name) + " is given twice";
        has_z = has_z || name == "Z";
        answer.values.push_back({std::string(name), *w});
    }
    if (!has_z) return std::string("no Z among the values");
    return answer;
}

// Picks by rank in the computation, not by place in the line: for one block with Z (rank 13) and
// X1 (rank 7) both wrong, X1 is returned even if Z is written first, since a later error may
// follow from an earlier one.
std::optional<Difference> first_wrong_value(const Answer& answer, const Authentication& right)
{
    const std::size_t blocks = right.after_block.size();
    std::optional<Difference> first;
    std::size_t first_order = 0;
    for (const Field& f : answer.values) {
        const auto want = value_named(right, f.name);
        const auto order = order_of(f.name, blocks);
        if (!want || !order || *want == f.value) continue;
        if (!first || *order < first_order) {
            first = Difference{f.name, *want, f.value};
            first_order = *order;
        }
    }
    return first;
}

// A chain length of 0 selects the independent tests. Status 3 keeps a program that could not be
// run apart from one that answered wrongly, which gives 1.
ProbeOutcome run_probe(const ProbeCommand& command, Authenticator authenticate)
{
    try {
        return command.chain != 0 ? probe_chain(command, authenticate) : probe_tests(command, authenticate);
    } catch (const std::system_error& e) {
        return {"maa-vectors: " + std::string(e.what()) + "\n", 3};
    }
}

}  // namespace vectors
