// A stream buffer that fails the way a device does, for tests of how a
// console meets failing input or output: reads give `input`, then fail;
// writes take up to `room` bytes, then fail.
#pragma once

#include <cstddef>
#include <streambuf>
#include <string>
#include <system_error>

namespace testsupport {

class FailingStreambuf final : public std::streambuf {
public:
    enum class How {
        system_error,  // throws std::system_error with the error given
        bad_alloc,     // throws std::bad_alloc, as when memory runs out
        quietly,       // shows as the end of the input, or a short write
    };

    FailingStreambuf(std::string input, std::size_t room, How how, std::error_code error = {});

    const std::string& written() const { return written_; }
    // Writes tried after the first one that failed.
    int writes_after_failure() const { return writes_after_failure_; }

protected:
    int_type underflow() override;
    std::streamsize xsputn(const char* text, std::streamsize n) override;
    int_type overflow(int_type c) override;

private:
    void fail() const;

    std::string input_;
    bool input_given_ = false;
    std::size_t room_;
    How how_;
    std::error_code error_;
    std::string written_;
    bool write_failed_ = false;
    int writes_after_failure_ = 0;
};

}  // namespace testsupport
