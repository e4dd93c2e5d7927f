// Stream buffers that show whether a console puts everything it printed on
// the screen before it waits for input: an output that shows text only
// when synced, and an input that gives one line a read and counts the
// reads made while output was still held back.
#pragma once

#include <streambuf>
#include <string>

namespace testsupport {

class HeldOutput final : public std::streambuf {
public:
    const std::string& shown() const { return shown_; }
    bool holding() const { return !held_.empty(); }

protected:
    std::streamsize xsputn(const char* text, std::streamsize n) override;
    int_type overflow(int_type c) override;
    int sync() override;

private:
    std::string held_;
    std::string shown_;
};

class LineByLineInput final : public std::streambuf {
public:
    LineByLineInput(std::string input, const HeldOutput& out) : input_(std::move(input)), out_(out) {}

    int reads() const { return reads_; }
    int reads_with_output_held() const { return reads_with_output_held_; }

protected:
    int_type underflow() override;

private:
    std::string input_;
    std::size_t next_ = 0;
    std::string line_;
    const HeldOutput& out_;
    int reads_ = 0;
    int reads_with_output_held_ = 0;
};

}  // namespace testsupport
