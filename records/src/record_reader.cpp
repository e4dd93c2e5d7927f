#include "records/record_reader.h"

#include <algorithm>
#include <cstring>
#include <sstream>

#include "records/quoted_text.h"

namespace records {

namespace {

inline bool is_blank(char c) { return c == ' ' || c == '\t' || c == '\r'; }

// Without the blanks at either end; a loop of its own, as find_first_not_of
// looks each byte up in the set and costs more than the line. Inline, as
// every line of a file is trimmed two or three times.
inline std::string_view trimmed(std::string_view s)
{
    std::size_t first = 0, last = s.size();
    while (first < last && is_blank(s[first])) ++first;
    while (last > first && is_blank(s[last - 1])) --last;
    return s.substr(first, last - first);
}

}  // namespace

bool RecordReader::fill()
{
    // The piece read at once; the bytes not yet taken, less than a line's
    // limit, move to the front first.
    constexpr std::size_t piece = std::size_t{1} << 18;
    if (buffer_.size() < piece + max_record_line + 2) buffer_.resize(piece + max_record_line + 2);
    if (begin_ != 0) {
        std::copy(buffer_.begin() + static_cast<std::ptrdiff_t>(begin_),
                  buffer_.begin() + static_cast<std::ptrdiff_t>(end_), buffer_.begin());
        end_ -= begin_;
        begin_ = 0;
    }
    std::streamsize n = 0;
    try {
        n = in_.rdbuf()->sgetn(buffer_.data() + end_, static_cast<std::streamsize>(buffer_.size() - end_));
    } catch (...) {
        // As a stream's own read does: the reason thrown again when the
        // stream asks for it, else the stream marked bad and the input ended.
        if (in_.exceptions() & std::ios::badbit) throw;
        in_.setstate(std::ios::badbit);
        return false;
    }
    if (n <= 0) {
        in_.setstate(std::ios::eofbit);
        return false;
    }
    end_ += static_cast<std::size_t>(n);
    bytes_read_ += static_cast<std::size_t>(n);
    return true;
}

void RecordReader::skip_rest_of_line()
{
    for (;;) {
        const void* eol = end_ > begin_ ? std::memchr(buffer_.data() + begin_, '\n', end_ - begin_) : nullptr;
        if (eol != nullptr) {
            begin_ = static_cast<std::size_t>(static_cast<const char*>(eol) - buffer_.data()) + 1;
            return;
        }
        begin_ = end_;
        if (!fill()) {
            ended_ = true;
            return;
        }
    }
}

std::optional<std::string_view> RecordReader::next_line()
{
    if (ended_) return std::nullopt;
    std::size_t searched = begin_;  // no line end before this
    for (;;) {
        // (The buffer is empty before the first read: no memchr on its null.)
        const void* eol = end_ > searched ? std::memchr(buffer_.data() + searched, '\n', end_ - searched) : nullptr;
        const std::size_t stop =
            eol != nullptr ? static_cast<std::size_t>(static_cast<const char*>(eol) - buffer_.data()) : end_;
        const std::size_t length = stop - begin_;
        if (length > max_record_line) {
            // A comment is passed over whatever its length; any other line
            // this long ends the reading where it starts.
            const std::string_view head(buffer_.data() + begin_, length);
            const std::string_view text = trimmed(head);
            if (!text.empty() && text.front() == '#') {
                ++line_no_;
                skip_rest_of_line();
                return std::string_view("#");
            }
            ended_ = true;
            too_long_line_ = line_no_ + 1;
            return std::nullopt;
        }
        if (eol != nullptr) {
            const std::string_view line(buffer_.data() + begin_, length);
            begin_ = stop + 1;
            ++line_no_;
            return line;
        }
        searched = end_ - begin_;  // where the search goes on once the rest moved to the front
        const bool more = fill();
        searched += begin_;
        if (!more) {
            ended_ = true;  // the end of the input, or a failed read
            if (end_ == begin_) return std::nullopt;
            const std::string_view line(buffer_.data() + begin_, end_ - begin_);
            begin_ = end_;
            ++line_no_;
            return line;
        }
    }
}

std::optional<RecordLines> RecordReader::next()
{
    RecordLines current;
    // Room for as many fields as the record before had, so that a long
    // record's fields are not moved again and again as it grows.
    current.fields.reserve(std::min<std::size_t>(last_fields_, 4096));
    auto started = [&current] { return !current.fields.empty() || !current.problems.empty(); };
    while (const auto raw = next_line()) {
        const std::string_view line = trimmed(*raw);
        if (line.empty()) {
            if (started()) {
                last_fields_ = current.fields.size();
                return current;
            }
            continue;
        }
        if (line.front() == '#') continue;
        if (!started()) current.first_line = line_no_;
        std::size_t eq = 0;  // a loop of its own: find's memchr costs more on a line this short
        while (eq < line.size() && line[eq] != '=') ++eq;
        if (eq == line.size()) eq = std::string_view::npos;
        const std::string_view name = eq == std::string_view::npos ? line : trimmed(line.substr(0, eq));
        if (eq == std::string_view::npos || name.empty())
            current.problems.push_back({line_no_, "not a field NAME = VALUE: " + quoted(line)});
        else {
            // Made in place: a file of vectors is millions of these lines.
            FieldLine& f = current.fields.emplace_back();
            f.line = line_no_;
            f.name.assign(name);
            f.value.assign(trimmed(line.substr(eq + 1)));
        }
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
