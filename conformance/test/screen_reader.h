// Reads labelled values off a screen (or a trace) in the order they appear.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace conformance {

// What follows a label: up to the next blank or line end (vantrel's
// "X= 7   Y= 6"), or the rest of the line (quorrel's "X=00 00 00 07 ").
enum class Extent { token, line };

class ScreenReader {
public:
    ScreenReader(std::string text, Extent extent) : text_(std::move(text)), extent_(extent) {}

    // Moves past the next `label` that starts a line or follows a blank and
    // returns what follows it; nothing if the label does not appear again.
    std::optional<std::string> after(std::string_view label);
    // Moves just past the next `label`, as `after` finds it; false if it
    // does not appear again.
    bool skip(std::string_view label);

    const std::string& text() const { return text_; }

private:
    std::size_t find(std::string_view label) const;

    std::string text_;
    Extent extent_;
    std::size_t pos_ = 0;
};

}  // namespace conformance
