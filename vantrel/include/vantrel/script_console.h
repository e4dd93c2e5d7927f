// The console when standard input is not a terminal: the same dialogues,
// answered from a stream of lines. Numbers are taken from lines as typed
// lines, and each such line is echoed as a terminal would have shown it;
// each key press takes the next whole unread line (not echoed), whose first
// character is the key, an empty line being Enter.
#pragma once

#include <iosfwd>

#include "vantrel/console.h"

namespace vantrel {

class ScriptConsole final : public Console {
public:
    ScriptConsole(std::istream& in, std::ostream& out) : in_(in), out_(out) {}

    void print(std::string_view text) override;
    void flush() override;

protected:
    std::optional<std::string> next_line() override;
    std::optional<char> next_key() override;

private:
    std::istream& in_;
    std::ostream& out_;
};

}  // namespace vantrel
