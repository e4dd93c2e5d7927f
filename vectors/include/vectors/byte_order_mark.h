// A stream read past a UTF-8 byte-order mark at its start, which says
// nothing of the file's form. The bytes taken to look for the mark are
// given back first when they are not one, so no byte of the file is lost.
#pragma once

#include <cstddef>
#include <streambuf>
#include <string>

namespace vectors {

class WithoutByteOrderMark final : public std::streambuf {
public:
    explicit WithoutByteOrderMark(std::streambuf& source) : source_(source)
    {
        static const std::string mark = "\xEF\xBB\xBF";
        while (head_.size() < mark.size() && head_ == mark.substr(0, head_.size())) {
            const int_type c = source_.sbumpc();
            if (traits_type::eq_int_type(c, traits_type::eof())) break;
            head_ += traits_type::to_char_type(c);
        }
        if (head_ == mark) {
            head_.clear();
            skipped_ = mark.size();
        }
        setg(head_.data(), head_.data(), head_.data() + head_.size());
    }
    std::size_t skipped() const { return skipped_; }  // the mark's bytes, or 0

protected:
    int_type underflow() override
    {
        const std::streamsize n = source_.sgetn(buffer_, sizeof buffer_);
        if (n <= 0) return traits_type::eof();
        setg(buffer_, buffer_, buffer_ + n);
        return traits_type::to_int_type(buffer_[0]);
    }

private:
    std::streambuf& source_;
    std::string head_;
    std::size_t skipped_ = 0;
    char buffer_[1 << 16];
};

}  // namespace vectors
