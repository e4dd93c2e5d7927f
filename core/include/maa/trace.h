// The way out of the core for the trace lines of prelude, abcd and
// mainloop1, and the way in for the prelude's test-mode read of P.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "maa/hex.h"

namespace maa {

class TraceSink {
public:
    virtual ~TraceSink() = default;
    // Prints text exactly as given; "\n" ends a line.
    virtual void print(std::string_view text) = 0;
    // Prints the prompt and reads a hexadecimal number, keeping its lower
    // 16 bits.
    virtual std::uint16_t read_hex16(std::string_view prompt) = 0;
    // The value of that name in the table of the values is printed on the
    // line being printed now: for the web page, which marks that line when
    // its picture shows the value. Nothing is printed.
    virtual void mark(std::string_view /*name*/) {}
    // False for a sink that throws every line away unread: the words are
    // then not formatted at all.
    virtual bool keeps_text() const { return true; }
};

// Throws the trace away; a read answers 0. For untraced runs and benchmarks.
class DiscardTrace final : public TraceSink {
public:
    void print(std::string_view) override {}
    std::uint16_t read_hex16(std::string_view) override { return 0; }
};

// As DiscardTrace, but its words are not even formatted: for runs of many
// messages that only want the values (DiscardTrace keeps the cost of the
// lines, which the benchmarks of the traced steps measure).
class NoTrace final : public TraceSink {
public:
    void print(std::string_view) override {}
    std::uint16_t read_hex16(std::string_view) override { return 0; }
    bool keeps_text() const override { return false; }
};

// One labelled word: label, the word as "%lX" prints it, tail.
inline void print_word(TraceSink& out, std::string_view label, Word value, std::string_view tail = "")
{
    if (!out.keeps_text()) return;
    std::string text(label);
    text += hex(value);
    text += tail;
    out.print(text);
}

// The same, marked as the line that prints the value named `name`.
inline void print_word(TraceSink& out, std::string_view name, std::string_view label, Word value,
                       std::string_view tail)
{
    out.mark(name);
    print_word(out, label, value, tail);
}

}  // namespace maa
