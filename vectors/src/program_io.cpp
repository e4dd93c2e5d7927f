#include "vectors/src/program_io.h"

#include <cerrno>

#include <fcntl.h>
#include <unistd.h>

#include "platform/fd_streambuf.h"

namespace vectors {

ReadResult read_whole(const std::string& path)
{
    ReadResult result;
    const bool standard_input = path == "-";
    const int fd = standard_input ? STDIN_FILENO : ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        result.error = std::error_code(errno, std::generic_category());
        return result;
    }
    try {
        platform::FdStreambuf in(fd);
        char chunk[1 << 16];
        for (std::streamsize n; (n = in.sgetn(chunk, sizeof chunk)) > 0;)
            result.text.append(chunk, static_cast<std::size_t>(n));
    } catch (const std::system_error& e) {
        result.error = e.code();
    }
    if (!standard_input) ::close(fd);
    return result;
}

std::error_code write_standard_output(std::string_view text)
{
    try {
        platform::FdStreambuf out(STDOUT_FILENO);
        const auto size = static_cast<std::streamsize>(text.size());
        if (out.sputn(text.data(), size) != size || out.pubsync() != 0)
            return std::make_error_code(std::errc::io_error);
    } catch (const std::system_error& e) {
        return e.code();
    }
    return {};
}

}  // namespace vectors
