/*
 * Answers a key press with the first character of the next line, or Enter if it is empty.
 */
#include "vantrel/script_side.h"

#include <string>

namespace vantrel {

std::optional<char> ScriptSide::read_key()
{
    flush();
    if (write_failure()) return std::nullopt;
    const std::optional<std::string> line = text().read_line(1);
    if (!line) return std::nullopt;
    return line->empty() ? enter_key : line->front();
}

}  // namespace vantrel
