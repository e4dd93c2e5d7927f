#include "platform/fd_streambuf.h"

#include <cerrno>
#include <cstring>
#include <system_error>

#include <unistd.h>

namespace platform {

namespace {

[[noreturn]] void throw_errno(int error) { throw std::system_error(error, std::generic_category()); }

}  // namespace

FdStreambuf::FdStreambuf(int fd) : fd_(fd)
{
    setg(get_.data(), get_.data(), get_.data());
    setp(put_.data(), put_.data() + put_.size());
}

FdStreambuf::int_type FdStreambuf::underflow()
{
    if (gptr() < egptr()) return traits_type::to_int_type(*gptr());
    for (;;) {
        const ssize_t n = read(fd_, get_.data(), get_.size());
        if (n > 0) {
            setg(get_.data(), get_.data(), get_.data() + n);
            return traits_type::to_int_type(*gptr());
        }
        if (n == 0) return traits_type::eof();
        if (errno != EINTR) throw_errno(errno);
    }
}

FdStreambuf::int_type FdStreambuf::overflow(int_type c)
{
    write_buffered();
    if (traits_type::eq_int_type(c, traits_type::eof())) return traits_type::not_eof(c);
    *pptr() = traits_type::to_char_type(c);
    pbump(1);
    return c;
}

std::streamsize FdStreambuf::xsputn(const char* text, std::streamsize n)
{
    const auto size = static_cast<std::size_t>(n);
    if (size <= static_cast<std::size_t>(epptr() - pptr())) {
        std::memcpy(pptr(), text, size);
        pbump(static_cast<int>(n));
    } else {
        write_buffered();
        write_all(text, size);
    }
    return n;
}

int FdStreambuf::sync()
{
    write_buffered();
    return 0;
}

void FdStreambuf::write_buffered()
{
    const auto size = static_cast<std::size_t>(pptr() - pbase());
    setp(put_.data(), put_.data() + put_.size());
    write_all(put_.data(), size);
}

void FdStreambuf::write_all(const char* text, std::size_t n)
{
    while (n > 0) {
        const ssize_t done = write(fd_, text, n);
        if (done <= 0) {
            if (done < 0 && errno == EINTR) continue;
            throw_errno(done < 0 ? errno : EIO);
        }
        text += done;
        n -= static_cast<std::size_t>(done);
    }
}

}  // namespace platform
