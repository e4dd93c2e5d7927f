#include "platform/read_line.h"

#include <new>
#include <vector>

#include <sys/mman.h>

namespace platform {

namespace {

constexpr std::size_t piece_size = std::size_t{1} << 20;

// The characters of a long line past its first piece. Each piece is mapped
// straight from the system, so that unmapping it gives its pages back
// whatever the allocator does with memory it frees.
class Pieces {
public:
    Pieces() = default;
    ~Pieces()
    {
        for (char* piece : pieces_) munmap(piece, piece_size);
    }
    Pieces(const Pieces&) = delete;
    Pieces& operator=(const Pieces&) = delete;

    void push(char c)
    {
        if (pieces_.empty() || used_ == piece_size) add_piece();
        pieces_.back()[used_++] = c;
    }

    std::size_t size() const { return pieces_.empty() ? 0 : (pieces_.size() - 1) * piece_size + used_; }

    // Appends every character to `to` and unmaps each piece once copied.
    void move_into(std::string& to)
    {
        for (std::size_t n = 0; n < pieces_.size(); ++n) {
            to.append(pieces_[n], n + 1 < pieces_.size() ? piece_size : used_);
            munmap(pieces_[n], piece_size);
            pieces_[n] = nullptr;
        }
        pieces_.clear();
        used_ = 0;
    }

private:
    void add_piece()
    {
        pieces_.reserve(pieces_.size() + 1);
        void* piece = mmap(nullptr, piece_size, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        if (piece == MAP_FAILED) throw std::bad_alloc();
        pieces_.push_back(static_cast<char*>(piece));
        used_ = 0;
    }

    std::vector<char*> pieces_;
    std::size_t used_ = 0;  // characters in the last piece
};

}  // namespace

bool read_line(std::streambuf& in, std::string& line, std::size_t keep)
{
    using traits = std::streambuf::traits_type;
    line.clear();
    auto c = in.sbumpc();
    if (traits::eq_int_type(c, traits::eof())) return false;

    Pieces rest;             // kept characters past the first piece
    std::size_t length = 0;  // characters of the line, kept or not
    bool carriage_return_last = false;
    for (; !traits::eq_int_type(c, traits::eof()) && traits::to_char_type(c) != '\n'; c = in.sbumpc()) {
        const char ch = traits::to_char_type(c);
        if (length < keep) {
            if (line.size() < piece_size) line.push_back(ch);
            else rest.push(ch);
        }
        ++length;
        carriage_return_last = ch == '\r';
    }
    if (rest.size() > 0) {
        std::string whole;
        whole.reserve(line.size() + rest.size());
        whole += line;
        std::string().swap(line);
        rest.move_into(whole);
        line = std::move(whole);
    }
    if (carriage_return_last && line.size() == length) line.pop_back();
    return true;
}

}  // namespace platform
