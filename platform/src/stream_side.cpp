/*
 * Carries a text dialogue over two standard streams by calling their buffers directly, and keeps
 * short writes, failed syncs and std::system_error as error codes. After the first failed write or
 * flush both output calls do nothing, while reading goes on regardless.
 */
#include "platform/stream_side.h"

#include <istream>
#include <new>
#include <ostream>

#include "platform/read_line.h"

namespace platform {

void StreamText::write(std::string_view text)
{
    if (write_failure_) return;  // nothing more is shown after a failure
    try {
        const auto n = static_cast<std::streamsize>(text.size());
        if (out_.rdbuf()->sputn(text.data(), n) != n) write_failure_ = std::make_error_code(std::errc::io_error);
    } catch (const std::system_error& e) {
        write_failure_ = e.code();
    }
}

void StreamText::flush()
{
    if (write_failure_) return;
    try {
        if (out_.rdbuf()->pubsync() != 0) write_failure_ = std::make_error_code(std::errc::io_error);
    } catch (const std::system_error& e) {
        write_failure_ = e.code();
    }
}

std::optional<std::string> StreamText::read_line(std::size_t keep)
{
    try {
        std::string line;
        if (platform::read_line(*in_.rdbuf(), line, keep)) return line;
    } catch (const std::system_error& e) {
        read_failure_ = e.code();
    } catch (const std::bad_alloc&) {
        read_failure_ = std::make_error_code(std::errc::not_enough_memory);
    }
    // Reached at the end of the input and after a failed read alike; only read_failure_ tells them
    // apart.
    return std::nullopt;
}

}  // namespace platform
