// Output for a whole session in a fuzz target: nothing is kept, and once
// the session has printed `budget` characters the next write throws
// OutputSpent out of the program, so that every input costs bounded work
// however many blocks it asks for.
#pragma once

#include <cstddef>
#include <ostream>
#include <streambuf>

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
