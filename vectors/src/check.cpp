#include "vectors/check.h"

#include "vectors/fields.h"
#include "vectors/record_reader.h"
#include "vectors/record_writer.h"
#include "vectors/vector_record.h"

namespace vectors {

namespace {

// A problem quotes the file's own text; its control bytes (an escape that
// would command the terminal, a carriage return that would hide the line)
// are shown as \xNN so the report says what the file holds and nothing more.
std::string shown(std::string_view text)
{
    static constexpr char digits[] = "0123456789ABCDEF";
    std::string out;
    for (const char ch : text) {
        const auto byte = static_cast<unsigned char>(ch);
        if (byte < 0x20 || byte == 0x7F) {
            out += "\\x";
            out += digits[byte >> 4];
            out += digits[byte & 0xF];
        } else {
            out += ch;
        }
    }
    return out;
}

std::string counted(std::size_t n, std::string_view one, std::string_view many)
{
    return std::to_string(n) + " " + std::string(n == 1 ? one : many);
}

struct Tally {
    std::size_t vectors = 0, values = 0;
    std::size_t differing_values = 0, differing_vectors = 0;
    std::size_t malformed = 0;
};

std::string summary(const Tally& t)
{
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

}  // namespace

CheckOutcome check_vectors(std::string_view text, Authenticator authenticate)
{
    CheckOutcome outcome;
    Tally tally;
    std::size_t number = 0;
    for (const RecordLines& lines : split_records(text)) {
        ++number;
        const std::string vector_name = "vector " + std::to_string(number);
        const ReadVector read = read_vector(lines);
        if (!read.vector) {
            ++tally.malformed;
            for (const LineProblem& p : read.problems)
                outcome.report += "line " + std::to_string(p.line) + ": " + vector_name + ": " + shown(p.what) + "\n";
            continue;
        }
        ++tally.vectors;
        // Only the values given are looked up: a record of a million
        // blocks that gives Z costs its steps, not three million names.
        const Authentication computed = authenticate(read.vector->message);

        bool differs = false;
        for (const GivenValue& given : read.vector->values) {
            ++tally.values;
            const Word want = value_named(computed, given.name).value();  // read_vector takes no other name
            if (given.value == want) continue;
            differs = true;
            ++tally.differing_values;
            outcome.report += vector_name + ": " + given.name + " is " + hex8(given.value) + ", expected " +
                              hex8(want) + " (line " + std::to_string(given.line) + ")\n";
        }
        if (differs) ++tally.differing_vectors;
    }
    outcome.report += summary(tally);
    outcome.all_held = tally.vectors != 0 && tally.differing_values == 0 && tally.malformed == 0;
    return outcome;
}

}  // namespace vectors
