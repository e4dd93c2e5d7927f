// The tests asked: read from a file of vectors or its prompt, in either
// form, for check --against. Only the inputs are kept (the id, the key, the
// message, the links and a tag to verify): the values expected are computed
// again from them.
#include <cstdint>
#include <string>

#include <nlohmann/json.hpp>

#include "records/record_reader.h"
#include "vectors/byte_order_mark.h"
#include "vectors/check.h"
#include "vectors/hex_word.h"
#include "vectors/test_case.h"
#include "vectors/vector_record.h"

namespace vectors {

namespace {

using Json = nlohmann::json;

// A missing member, one that is not a string and one that is not a word all give nothing, so the
// caller cannot tell them apart.
std::optional<Word> word_in(const Json& test, const char* key)
{
    const auto it = test.find(key);
    if (it == test.end() || !it->is_string()) return std::nullopt;
    return hex_word(it->get_ref<const std::string&>());
}

// Takes each test out of the parser's callback as its object closes, so the whole file is never
// held as one document. Depth counts the open containers: 0 the root object, 2 a group, 3 a
// group's members, 4 a test.
std::variant<AskedTests, std::string> read_json(std::istream& in, AskedTests asked)
{
    std::string problem;
    std::string group_type;
    bool type_next = false;
    auto on_event = [&](int depth, Json::parse_event_t event, Json& parsed) {
        using Event = Json::parse_event_t;
        // Cleared at each group, so that one without a type does not inherit the type of the group
        // before it.
        if (depth == 2 && event == Event::object_start) group_type.clear();
        // Set again at every key of the group, so only the value directly after "type" is taken as
        // the type.
        if (depth == 3 && event == Event::key) type_next = parsed == "type";
        if (depth == 3 && event == Event::value && type_next && parsed.is_string())
            group_type = parsed.get<std::string>();
        // The first problem is the one reported: once it is set, later tests are no longer read.
        if (depth != 4 || event != Event::object_end || !problem.empty()) return true;
        const auto id = parsed.find("tcId");
        if (id == parsed.end() || !id->is_number_unsigned()) {
            problem = "a test without a tcId";
            return false;
        }
        const std::uint64_t tc_id = id->get<std::uint64_t>();
        const std::string name = "tcId " + std::to_string(tc_id);
        AskedTest test;
        const auto j = word_in(parsed, "j"), k = word_in(parsed, "k");
        const auto msg = parsed.find("msg");
        if (!j || !k || msg == parsed.end() || !msg->is_array() || msg->empty()) {
            problem = name + " gives no key and message";
            return false;
        }
        test.message.j = *j;
        test.message.k = *k;
        for (const Json& m : *msg) {
            const auto w = m.is_string() ? hex_word(m.get_ref<const std::string&>()) : std::nullopt;
            if (!w) {
                problem = name + ": its msg holds something that is not a word";
                return false;
            }
            test.message.blocks.push_back(*w);
        }
        if (const auto links = parsed.find("links"); links != parsed.end() && links->is_number_unsigned())
            test.links = links->get<std::size_t>();
        // Without a type read before the group's tests, the id decides: 90000001 / 1000000 is 90,
        // the place of the tags.
        const bool tags = group_type.empty() ? tc_id / 1000000 == tags_place : group_type == "tags";
        // In a prompt, which has no mac, the tag stays empty.
        if (tags) test.tag = word_in(parsed, "mac");
        if (!asked.tests.emplace(tc_id, std::move(test)).second) problem = name + " is asked twice";
        // False drops the test from the parsed tree, its inputs being already in `asked`.
        return false;
    };
    try {
        // Every test is taken by the callback and left out of what is returned.
        [[maybe_unused]] const Json rest = Json::parse(in, on_event);
    } catch (const Json::exception& e) {
        return "it is not JSON that can be read: " + std::string(e.what());
    }
    if (!problem.empty()) return problem;
    if (asked.tests.empty()) return std::string("it holds no test");
    return asked;
}

// Sets only the id and the message: links and tag keep their defaults.
std::variant<AskedTests, std::string> read_records(std::istream& in, AskedTests asked)
{
    records::RecordReader reader(in);
    std::size_t number = 0;
    while (const auto lines = reader.next()) {
        ++number;
        // Values are not required, so that the records of a prompt are accepted too.
        const ReadVector read = read_vector(*lines, false);
        const std::string name = "line " + std::to_string(lines->first_line) + ": vector " + std::to_string(number);
        // Relies on read_vector giving at least one problem whenever it gives no vector.
        if (!read.vector) return name + ": " + read.problems.front().what;
        if (!read.vector->tc_id) return name + " has no TCID";
        AskedTest test;
        test.message = read.vector->message;
        if (!asked.tests.emplace(*read.vector->tc_id, std::move(test)).second)
            return name + ": TCID " + std::to_string(*read.vector->tc_id) + " is asked twice";
    }
    // Asked only after the loop and before the test for emptiness, so that a file whose first line
    // is too long is not reported as holding no test.
    if (reader.too_long_line()) return "line " + std::to_string(reader.too_long_line()) + " is too long";
    if (asked.tests.empty()) return std::string("it holds no test");
    return asked;
}

}  // namespace

std::variant<AskedTests, std::string> read_asked(std::istream& in, std::string name)
{
    AskedTests asked;
    asked.name = std::move(name);
    WithoutByteOrderMark unmarked(*in.rdbuf());
    std::istream input(&unmarked);
    // A new stream throws on no failure, so the caller's choice is carried over.
    input.exceptions(in.exceptions());
    // Peeks before taking, so the first byte that is not blank stays for the reader chosen below.
    // At the end of the input no comparison holds and the loop stops; empty input then goes to
    // read_records, which finds no test.
    while (unmarked.sgetc() == ' ' || unmarked.sgetc() == '\t' || unmarked.sgetc() == '\r' ||
           unmarked.sgetc() == '\n')
        unmarked.sbumpc();
    if (unmarked.sgetc() == '{') return read_json(input, std::move(asked));
    return read_records(input, std::move(asked));
}

}  // namespace vectors
