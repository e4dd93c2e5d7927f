// Output for a whole session in a fuzz target: nothing is kept, and once
// the session has printed `budget` characters the next write throws
// OutputSpent out of the program, so that every input costs bounded work
// however many blocks it asks for.
#pragma once

#include <cstddef>
#include <cstdint>
#include <ostream>
#include <sstream>
#include <streambuf>
#include <string>

struct OutputSpent {};

class BoundedOutput {
public:
    explicit BoundedOutput(std::streamsize budget) : buffer_(budget), stream_(&buffer_)
    {
        // A stream turns what its buffer throws into badbit; with badbit
        // among its exceptions it passes the exception on.
        stream_.exceptions(std::ios::badbit);
    }
    BoundedOutput(const BoundedOutput&) = delete;
    BoundedOutput& operator=(const BoundedOutput&) = delete;

    std::ostream& stream() { return stream_; }

private:
    class Buffer final : public std::streambuf {
    public:
        explicit Buffer(std::streamsize budget) : left_(budget) {}

    protected:
        int_type overflow(int_type ch) override
        {
            take(1);
            return traits_type::not_eof(ch);
        }
        std::streamsize xsputn(const char*, std::streamsize n) override
        {
            take(n);
            return n;
        }

    private:
        void take(std::streamsize n)
        {
            if (n > left_) throw OutputSpent{};
            left_ -= n;
        }
        std::streamsize left_;
    };

    Buffer buffer_;
    std::ostream stream_;
};

// The streams of a whole session in process: the fuzz input as its standard
// input, its output and error bounded. The budget is several screens of any
// session in the transcripts, and a few thousand blocks or steps shown.
struct SessionStreams {
    static constexpr std::streamsize output_budget = 256 * 1024;

    SessionStreams(const std::uint8_t* data, std::size_t size)
        : in(std::string(reinterpret_cast<const char*>(data), size))
    {
    }

    std::istringstream in;
    BoundedOutput out{output_budget};
    BoundedOutput err{output_budget};
};
