// Values by name, in the order they are given, as a program reports them to
// the picture beside its web page: each a text (a word as eight hexadecimal
// digits, a carry as 0 or 1, bytes as two digits each), and for a value
// that is made in several steps the words of those steps, by name too.
// What the names mean is the program's and the page's business, not this.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace page_protocol {

class NamedWords {
public:
    using Field = std::pair<std::string, std::string>;
    struct Inner {
        std::string of;
        std::vector<Field> fields;
    };

    // "0000ABCD"
    NamedWords& word(std::string_view name, std::uint32_t value);
    // A value the program shows in a form of its own, as it shows it.
    NamedWords& text(std::string_view name, std::string_view value);
    // "0" or "1" (any value but 0 is 1)
    NamedWords& bit(std::string_view name, std::uint32_t value);
    // Each byte in two digits, a blank between: "01 FF 3A"
    NamedWords& bytes(std::string_view name, std::span<const std::uint32_t> values);
    // The words that made the value `of`, in the order they were made.
    NamedWords& inner(std::string_view of, const NamedWords& words);

    const std::vector<Field>& fields() const { return fields_; }
    const std::vector<Inner>& inners() const { return inners_; }

private:
    std::vector<Field> fields_;
    std::vector<Inner> inners_;
};

}  // namespace page_protocol
