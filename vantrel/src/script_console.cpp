#include "vantrel/script_console.h"

#include <istream>
#include <ostream>

namespace vantrel {

void ScriptConsole::print(std::string_view text) { out_ << text; }

void ScriptConsole::flush() { out_.flush(); }

std::optional<std::string> ScriptConsole::next_line()
{
    flush();
    std::string line;
    if (!std::getline(in_, line)) return std::nullopt;
    out_ << line << '\n';
    return line;
}

std::optional<char> ScriptConsole::next_key()
{
    flush();
    std::string line;
    if (!std::getline(in_, line)) return std::nullopt;
    return line.empty() ? enter_key : line.front();
}

}  // namespace vantrel
