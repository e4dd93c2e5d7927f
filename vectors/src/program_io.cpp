/*
 * Works on raw descriptors and reports failures to open, write or flush as std::error_code.
 * StandardOutput keeps its first error, after which write returns false and finish returns that
 * error, neither touching the descriptor again.
 */
#include "vectors/src/program_io.h"

#include <cerrno>

#include <fcntl.h>
#include <unistd.h>

namespace vectors {

OpenedInput open_input(const std::string& path)
{
    OpenedInput input;
    if (path == "-") {
        // owned stays false, so close_input leaves standard input open.
        input.fd = STDIN_FILENO;
        return input;
    }
    input.fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    // errno is read straight after open, before another call can change it.
    if (input.fd < 0) input.error = std::error_code(errno, std::generic_category());
    input.owned = input.fd >= 0;
    return input;
}

void close_input(const OpenedInput& input)
{
    if (input.owned) ::close(input.fd);
}

StandardOutput::StandardOutput() : out_(STDOUT_FILENO) {}

bool StandardOutput::write(std::string_view text)
{
    if (error_) return false;
    try {
        const auto size = static_cast<std::streamsize>(text.size());
        if (out_.sputn(text.data(), size) != size) error_ = std::make_error_code(std::errc::io_error);
    } catch (const std::system_error& e) {
        error_ = e.code();
    }
    return !error_;
}

void StandardOutput::flush() { finish(); }

std::error_code StandardOutput::finish()
{
    if (error_) return error_;
    try {
        if (out_.pubsync() != 0) error_ = std::make_error_code(std::errc::io_error);
    } catch (const std::system_error& e) {
        error_ = e.code();
    }
    return error_;
}

ProgressLine::ProgressLine() : terminal_(::isatty(STDERR_FILENO) == 1) {}

ProgressLine::~ProgressLine() { clear(); }

void ProgressLine::clear()
{
    if (shown_) show("");
}

void ProgressLine::show(const std::string& text)
{
    if (!terminal_) return;
    // At the start of the line, the text, and the rest of the line erased.
    const std::string line = "\r" + text + "\x1b[K";
    [[maybe_unused]] const auto n = ::write(STDERR_FILENO, line.data(), line.size());
    // An empty text leaves shown_ false, so a clear after a clear, as in the destructor, writes
    // nothing.
    shown_ = !text.empty();
}

}  // namespace vectors
