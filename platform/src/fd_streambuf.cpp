/*
 * Moves bytes between a descriptor and two heap buffers of 64 KiB, one for reading and one for
 * writing. Reads fill the get area through underflow; writes gather in the put area until a
 * character or text does not fit or sync is called, and all of them leave through write_all. The
 * destructor handles only input, so output must be flushed before the object goes.
 */
#include "platform/fd_streambuf.h"

#include <cerrno>
#include <cstring>
#include <system_error>

#include <unistd.h>

#include "platform/descriptor_io.h"

namespace platform {

namespace {

[[noreturn]] void throw_errno(int error) { throw std::system_error(error, std::generic_category()); }

}  // namespace

FdStreambuf::FdStreambuf(int fd)
    : fd_(fd), get_(std::make_unique<char[]>(buffer_size)), put_(std::make_unique<char[]>(buffer_size))
{
    setg(get_.get(), get_.get(), get_.get());
    setp(put_.get(), put_.get() + buffer_size);
}

FdStreambuf::~FdStreambuf() { give_back_unread(); }

void FdStreambuf::give_back_unread()
{
    // With 100 bytes read from the start of a file and 30 taken, unread is 70 and the offset moves
    // back to 30.
    const off_t unread = egptr() - gptr();
    // A pipe or a terminal cannot seek (ESPIPE): what was read stays read.
    if (unread > 0 && lseek(fd_, -unread, SEEK_CUR) >= 0) setg(get_.get(), get_.get(), get_.get());
}

FdStreambuf::int_type FdStreambuf::underflow()
{
    if (gptr() < egptr()) return traits_type::to_int_type(*gptr());
    if (at_end_) return traits_type::eof();
    const ssize_t n = read_waiting(fd_, get_.get(), buffer_size);
    if (n < 0) throw_errno(errno);
    if (n == 0) {
        at_end_ = true;
        return traits_type::eof();
    }
    setg(get_.get(), get_.get(), get_.get() + n);
    return traits_type::to_int_type(*gptr());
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
        // What is buffered goes out first, to keep the order of the output.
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
    // The put area is emptied before the write, so that after a throw a later flush does not write
    // the same bytes again.
    setp(put_.get(), put_.get() + buffer_size);
    write_all(put_.get(), size);
}

void FdStreambuf::write_all(const char* text, std::size_t n)
{
    while (n > 0) {
        const ssize_t done = write_waiting(fd_, text, n);
        // A count of 0 is treated as an error, or the loop might never end.
        if (done <= 0) throw_errno(done < 0 ? errno : EIO);
        text += done;
        n -= static_cast<std::size_t>(done);
    }
}

}  // namespace platform
