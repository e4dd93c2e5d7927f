// A stream read past a UTF-8 byte-order mark at its start, which says
// nothing of the file's form. The bytes taken to look for the mark are
// given back first when they are not one, so no byte of the file is lost.
#pragma once

#include <cstddef>
#include <streambuf>
#include <string>
#include <string_view>

namespace vectors {

// The three bytes of UTF-8's byte-order mark.
inline constexpr std::string_view utf8_byte_order_mark = "\xEF\xBB\xBF";

class WithoutByteOrderMark final : public std::streambuf {
public:
    explicit WithoutByteOrderMark(std::streambuf& source) : source_(source)
    {
        while (head_.size() < utf8_byte_order_mark.size() && head_ == utf8_byte_order_mark.substr(0, head_.size())) {
            const int_type c = source_.sbumpc();
            if (traits_type::eq_int_type(c, traits_type::eof())) break;
            head_ += traits_type::to_char_type(c);
        }
        if (head_ == utf8_byte_order_mark) {
            head_.clear();
            skipped_ = utf8_byte_order_mark.size();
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
