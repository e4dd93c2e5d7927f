#include "records/record_reader.h"

#include <sstream>

#include "records/quoted_text.h"

namespace records {

namespace {

std::string_view trimmed(std::string_view s)
{
    const auto first = s.find_first_not_of(" \t\r");
    if (first == std::string_view::npos) return {};
    const auto last = s.find_last_not_of(" \t\r");
    return s.substr(first, last - first + 1);
}

}  // namespace

std::optional<std::string_view> RecordReader::next_line()
{
    if (ended_) return std::nullopt;
    // One byte more than the limit is room to see that a line exceeds it.
    line_.resize(max_record_line + 2);
    in_.getline(line_.data(), static_cast<std::streamsize>(line_.size()));
    const auto taken = static_cast<std::size_t>(in_.gcount());
    const bool ended_by_line_end = !in_.fail() && !in_.eof();
    const std::size_t length = ended_by_line_end ? taken - 1 : taken;
    if (length > max_record_line) {
        ended_ = true;
        too_long_line_ = line_no_ + 1;
        return std::nullopt;
    }
    if (!ended_by_line_end) {
        ended_ = true;  // the end of the input, or a failed read
        if (length == 0) return std::nullopt;
    }
    line_.resize(length);
    ++line_no_;
    return std::string_view(line_);
}

std::optional<RecordLines> RecordReader::next()
{
    RecordLines current;
    auto started = [&current] { return !current.fields.empty() || !current.problems.empty(); };
    while (const auto raw = next_line()) {
        const std::string_view line = trimmed(*raw);
        if (line.empty()) {
            if (started()) return current;
            continue;
        }
        if (line.front() == '#') continue;
        if (!started()) current.first_line = line_no_;
        const auto eq = line.find('=');
        const std::string_view name = eq == std::string_view::npos ? line : trimmed(line.substr(0, eq));
        if (eq == std::string_view::npos || name.empty())
            current.problems.push_back({line_no_, "not a field NAME = VALUE: " + quoted(line)});
        else current.fields.push_back({line_no_, std::string(name), std::string(trimmed(line.substr(eq + 1)))});
    }
    if (started() && too_long_line_ == 0) return current;
    return std::nullopt;
}

std::vector<RecordLines> split_records(std::string_view text)
{
    std::istringstream in{std::string(text)};
    RecordReader reader(in);
    std::vector<RecordLines> records;
    while (auto record = reader.next()) records.push_back(std::move(*record));
    return records;
}

}  // namespace records
