// A stream buffer over a file descriptor, for a program's standard input and
// output. A read or write that fails throws std::system_error with the
// system's error number (EINTR is retried); the end of the input is the end
// of the stream.
#pragma once

#include <array>
#include <streambuf>

namespace platform {

class FdStreambuf final : public std::streambuf {
public:
    explicit FdStreambuf(int fd);

protected:
    int_type underflow() override;
    int_type overflow(int_type c) override;
    // A text longer than the buffer is written at once, not copied.
    std::streamsize xsputn(const char* text, std::streamsize n) override;
    int sync() override;

private:
    void write_buffered();
    void write_all(const char* text, std::size_t n);

    int fd_;
    std::array<char, 1 << 16> get_{};
    std::array<char, 1 << 16> put_{};
};

}  // namespace platform
