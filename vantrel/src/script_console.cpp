/*
 * Runs the console over a pair of streams, taking both typed lines and key presses from lines of
 * the input. Failures are not thrown on: they are stored as error codes in read_failure_ and
 * write_failure_.
 */
#include "vantrel/script_console.h"

#include <istream>
#include <new>
#include <ostream>

#include "platform/read_line.h"

namespace vantrel {

void ScriptConsole::write_out(std::string_view text)
{
    try {
        const auto n = static_cast<std::streamsize>(text.size());
        // Writing to the buffer directly lets its system_error reach the catch below with its
        // code; the stream's own write would swallow it and set only badbit.
        if (out_.rdbuf()->sputn(text.data(), n) != n) write_failure_ = std::make_error_code(std::errc::io_error);
    } catch (const std::system_error& e) {
        write_failure_ = e.code();
    }
}

void ScriptConsole::flush_out()
{
    try {
        if (out_.rdbuf()->pubsync() != 0) write_failure_ = std::make_error_code(std::errc::io_error);
    } catch (const std::system_error& e) {
        write_failure_ = e.code();
    }
}

bool ScriptConsole::take_line(std::string& line, std::size_t keep)
{
    try {
        return platform::read_line(*in_.rdbuf(), line, keep);
    } catch (const std::system_error& e) {
        read_failure_ = e.code();
    } catch (const std::bad_alloc&) {
        read_failure_ = std::make_error_code(std::errc::not_enough_memory);
    }
    // False means the end of the input or a failure; read_failure_ tells which.
    return false;
}

std::optional<std::string> ScriptConsole::next_line()
{
    std::string line;
    if (!take_line(line, std::string::npos)) return std::nullopt;
    print(line);
    print("\n");
    return line;
}

std::optional<char> ScriptConsole::next_key()
{
    flush();
    std::string line;
    // Only the first character matters, so no more is asked for. Unlike next_line, nothing is
    // echoed.
    if (!take_line(line, 1)) return std::nullopt;
    return line.empty() ? enter_key : line.front();
}

}  // namespace vantrel
