/*
 * Searches forward from pos_, which a found label advances and a failed search leaves alone, so
 * labels must be asked for in screen order.
 */
#include "conformance/test/screen_reader.h"

namespace conformance {

std::size_t ScreenReader::find(std::string_view label) const
{
    // A hit inside a longer word is passed over: "X=" is not found in "MAX=", and the search
    // resumes one character on.
    for (std::size_t at = text_.find(label, pos_); at != std::string::npos; at = text_.find(label, at + 1))
        if (at == 0 || text_[at - 1] == '\n' || text_[at - 1] == ' ') return at;
    return std::string::npos;
}

std::optional<std::string> ScreenReader::after(std::string_view label)
{
    const std::size_t at = find(label);
    if (at == std::string::npos) return std::nullopt;
    const std::size_t start = at + label.size();
    std::size_t end = text_.find_first_of(extent_ == Extent::token ? " \n" : "\n", start);
    if (end == std::string::npos) end = text_.size();
    pos_ = end;
    return text_.substr(start, end - start);
}

bool ScreenReader::skip(std::string_view label)
{
    const std::size_t at = find(label);
    if (at == std::string::npos) return false;
    pos_ = at + label.size();
    return true;
}

}  // namespace conformance
