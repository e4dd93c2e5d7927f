/*
 * Builds a vector file's JSON as pieces of text that make one document only when joined in order:
 * json_head, then for each group json_group_open, its tests from append_json_test and
 * json_group_close, and last json_tail. No state is kept between the calls, so the caller says
 * through `first` whether a piece needs a comma before it. The head and the group texts go through
 * nlohmann's dump, while the tests are written by hand straight into the caller's string.
 */
#include "vectors/json_form.h"

#include <charconv>
#include <string_view>

#include <nlohmann/json.hpp>

#include "vectors/edge_flags.h"
#include "vectors/record_writer.h"

namespace vectors {

namespace {

using Json = nlohmann::ordered_json;

// Spells the options back as a command line for the header. --trace and --generator appear only
// where they change something: 1000 tests from seed 1 of 1 to 256 blocks with the latest generator
// give "--count 1000 --seed 1 --blocks 1-256" and no more. The thread count is left out, so the
// text does not vary with the machine.
std::string command_of(const GenerateOptions& o)
{
    return "maa-vectors generate --format json" + std::string(o.prompt ? " --prompt" : "") + " --count " +
           std::to_string(o.count) + " --seed " + std::to_string(o.seed) + " --blocks " +
           std::to_string(o.min_blocks) + "-" + std::to_string(o.max_blocks) +
           (o.detail == Detail::every_block ? " --trace" : "") +
           (o.generator != latest_generator ? " --generator " + std::to_string(o.generator) : "");
}

}  // namespace

std::string json_head(const GenerateOptions& options)
{
    // An ordered_json keeps members as inserted, so the order of these assignments is the order in
    // the file.
    Json head;
    head["algorithm"] = "MAA";
    head["schema"] = options.prompt ? prompt_schema_name : vectors_schema_name;
    head["generatorVersion"] = options.generator;
    head["numberOfTests"] = tests_in_file(options);
    head["header"] = Json::array(
        {"Test vectors of the Message Authenticator Algorithm (MAA, ISO 8731-2), made by " + command_of(options),
         "j, k: the key; msg: the message blocks M1 to Mn; x0, y0, v0, w, s, t: the prelude's words; "
         "xn, yn: X and Y after the last block (steps: V, X and Y after every block, with --trace); "
         "xS, yS and xT, yT: X and Y after the coda's steps on S and T; mac: the authenticator Z",
         "The main loop starts from X0, Y0 and V0 with the standard constants A = 02040801, B = 00804021, "
         "C = BFEF7FDF, D = 7DFEFBFF. Words are eight hexadecimal digits.",
         options.prompt ? "A prompt: the answers are left out; give mac (and any intermediate values) for "
                          "each test, or result (valid or invalid) for the tags, and maa-vectors check judges them"
                        : "Every value was computed by the core on whole words and by quorrel's procedures on "
                          "byte cells, which agree on all of them."});
    Json notes = Json::object();
    for (const FlagNote& note : flag_notes()) notes[note.name] = {{"forces", note.forces}, {"catches", note.catches}};
    head["notes"] = notes;
    std::string text = head.dump(2);
    // dump(2) ends in a newline and this brace; with both gone, the text stops after the notes and
    // the object can go on with one more member.
    text.pop_back();  // the closing brace, which json_tail writes after the groups
    while (!text.empty() && text.back() == '\n') text.pop_back();
    return text + ",\n  \"testGroups\": [";
}

// The options' kinds and `place` choose the group's type and comment, which dump quotes and
// escapes. The tests array is left open for append_json_test, and json_group_close must end it
// before the next group opens.
std::string json_group_open(const GenerateOptions& options, std::size_t place, bool first)
{
    Json type = group_type(options.kinds, place), comment = group_comment(options.kinds, place);
    return std::string(first ? "\n" : ",\n") + "    {\"type\": " + type.dump() + ", \"comment\": " + comment.dump() +
           ",\n     \"tests\": [";
}

namespace {

// A string as nlohmann's dump writes it: in quotes, with '"', '\\' and the
// control characters escaped, every other byte as it is.
void append_json_string(std::string& out, std::string_view text)
{
    out += '"';
    for (const char ch : text) {
        // Where char is signed, a byte such as 0xC3 would be negative, pass the test for control
        // characters and index `digits` out of range; the cast prevents that.
        const auto c = static_cast<unsigned char>(ch);
        switch (c) {
        case '"': out += "\\\""; break;
        case '\\': out += "\\\\"; break;
        case '\b': out += "\\b"; break;
        case '\f': out += "\\f"; break;
        case '\n': out += "\\n"; break;
        case '\r': out += "\\r"; break;
        case '\t': out += "\\t"; break;
        default:
            if (c < 0x20) {
                static constexpr char digits[] = "0123456789abcdef";
                out += "\\u00";
                out += digits[c >> 4];
                out += digits[c & 0xFu];
            } else {
                out += ch;
            }
        }
    }
    out += '"';
}

// Member names and words: `,"name":"XXXXXXXX"` (without the comma for the first).
class JsonWriter {
public:
    // Only a reference is kept, so the string must outlive the writer. Text appended to it
    // directly between calls lands in its place.
    explicit JsonWriter(std::string& out) : out_(out) {}
    // The name is not escaped, so it must hold no quote, backslash or control character.
    void name(std::string_view n)
    {
        out_ += '"';
        out_ += n;
        out_ += "\":";
    }
    void word(Word w)
    {
        // Exactly ten characters with no terminating null, hence the append by size. The digits
        // fill places 1 to 8 between the quotes.
        char text[10] = {'"', 0, 0, 0, 0, 0, 0, 0, 0, '"'};
        put_hex8(text + 1, w);
        out_.append(text, sizeof text);
    }
    void member(std::string_view n, Word w)
    {
        out_ += ',';
        name(n);
        word(w);
    }
    void number(std::uint64_t n)
    {
        // The largest 64-bit value, 18446744073709551615, has 20 digits, so to_chars has room for
        // any n.
        char text[20];
        out_.append(text, static_cast<std::size_t>(std::to_chars(text, text + sizeof text, n).ptr - text));
    }

private:
    std::string& out_;
};

}  // namespace

// Appends one test object. The test's group is read from its id: tc_id / 1000000 turns 3000012
// into 3, which is compared with tags_place. A tag to verify has its mac as part of the question,
// while for other tests the mac is an answer that a prompt leaves out.
void append_json_test(std::string& out, const TestCase& test, const GenerateOptions& options, bool first)
{
    // The members in the order, and with the separators, that dump() of
    // the test as an ordered object gives.
    const bool tags = test.tc_id / 1000000 == tags_place;
    const Authentication& a = test.values;
    const std::size_t steps = options.detail == Detail::every_block ? a.after_block.size() : 0;
    // An estimate that spares reallocations, not a limit: the string still grows if it falls
    // short. The 11 for a block is a quoted word of ten characters and its comma.
    out.reserve(out.size() + 512 + test.comment.size() + 32 * test.flags.size() + 11 * test.message.blocks.size() +
                40 * steps);
    JsonWriter w(out);
    out += first ? "\n      {" : ",\n      {";
    w.name("tcId");
    w.number(test.tc_id);
    // A prompt's tag to verify keeps no comment or flag that would say
    // whether it is right.
    if (!(options.prompt && tags)) {
        out += ',';
        w.name("comment");
        append_json_string(out, test.comment);
        out += ',';
        w.name("flags");
        out += '[';
        for (std::size_t i = 0; i < test.flags.size(); ++i) {
            if (i != 0) out += ',';
            append_json_string(out, test.flags[i]);
        }
        out += ']';
    }
    w.member("j", test.message.j);
    w.member("k", test.message.k);
    out += ',';
    w.name("msg");
    out += '[';
    for (std::size_t i = 0; i < test.message.blocks.size(); ++i) {
        if (i != 0) out += ',';
        w.word(test.message.blocks[i]);
    }
    out += ']';
    // A nonzero count is written here and also leaves out the intermediate values below.
    if (test.links != 0) {
        out += ',';
        w.name("links");
        w.number(test.links);
    }
    // Written in a prompt too, since without the tag there would be nothing to judge.
    if (tags) w.member("mac", test.mac);
    if (!options.prompt) {
        if (test.links == 0 && !tags) {
            w.member("x0", a.x0);
            w.member("y0", a.y0);
            w.member("v0", a.v0);
            w.member("w", a.w);
            w.member("s", a.s);
            w.member("t", a.t);
            if (options.detail == Detail::every_block) {
                out += ',';
                w.name("steps");
                out += '[';
                for (std::size_t i = 0; i < a.after_block.size(); ++i) {
                    const BlockValues& b = a.after_block[i];
                    out += i == 0 ? "{" : ",{";
                    w.name("v");
                    w.word(b.v);
                    w.member("x", b.x);
                    w.member("y", b.y);
                    out += '}';
                }
                out += ']';
            }
            // Read at either level of detail, so after_block needs at least one entry here even
            // without --trace; back() on an empty vector is undefined.
            w.member("xn", a.after_block.back().x);
            w.member("yn", a.after_block.back().y);
            w.member("xS", a.x_s);
            w.member("yS", a.y_s);
            w.member("xT", a.x_t);
            w.member("yT", a.y_t);
        }
        if (!tags) w.member("mac", test.mac);
        out += ',';
        w.name("result");
        out += test.valid ? "\"valid\"" : "\"invalid\"";
    }
    out += '}';
}

// No comma follows, because the next json_group_open writes it.
std::string json_group_close() { return "\n    ]}"; }

// Closes the testGroups array and the outer object, whose own brace json_head took off.
std::string json_tail() { return "\n  ]\n}\n"; }

}  // namespace vectors
