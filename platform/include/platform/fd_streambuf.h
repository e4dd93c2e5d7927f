// A stream buffer over a file descriptor, for a program's standard input and
// output. A read or write that fails throws std::system_error with the
// system's error number (EINTR is retried; a descriptor left non-blocking is
// waited for). The end of the input is the end of the stream, and it stays
// so once a read has seen it: a terminal gives no more after its Ctrl-D.
//
// The buffers are on the heap, so that the program's stack stays small.
// When the buffer goes, input read ahead and not taken is given back where
// the descriptor can seek (a file): its offset is left just after the last
// byte taken, as the C library's streams leave it, so that the next command
// reading the same file goes on from there.
#pragma once

#include <cstddef>
#include <memory>
#include <streambuf>

namespace platform {

class FdStreambuf final : public std::streambuf {
public:
    explicit FdStreambuf(int fd);
    ~FdStreambuf() override;
    FdStreambuf(const FdStreambuf&) = delete;
    FdStreambuf& operator=(const FdStreambuf&) = delete;

    static constexpr std::size_t buffer_size = std::size_t{1} << 16;

protected:
    int_type underflow() override;
    int_type overflow(int_type c) override;
    // A text longer than the buffer is written at once, not copied.
    std::streamsize xsputn(const char* text, std::streamsize n) override;
    int sync() override;

private:
    void write_buffered();
    void write_all(const char* text, std::size_t n);
    void give_back_unread();

    int fd_;
    bool at_end_ = false;  // a read has seen the end of the input
    std::unique_ptr<char[]> get_;
    std::unique_ptr<char[]> put_;
};

}  // namespace platform
