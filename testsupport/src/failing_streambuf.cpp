/*
 * A stream buffer that supplies its input once and accepts output up to a fixed room, then fails
 * in the chosen way: by throwing a system error or std::bad_alloc, or by returning end of file or
 * a short count.
 */
#include "testsupport/failing_streambuf.h"

#include <algorithm>
#include <new>

namespace testsupport {

FailingStreambuf::FailingStreambuf(std::string input, std::size_t room, How how, std::error_code error)
    : input_(std::move(input)), room_(room), how_(how), error_(error)
{
}

void FailingStreambuf::fail() const
{
    if (how_ == How::system_error) throw std::system_error(error_);
    if (how_ == How::bad_alloc) throw std::bad_alloc();
}

FailingStreambuf::int_type FailingStreambuf::underflow()
{
    if (gptr() < egptr()) return traits_type::to_int_type(*gptr());
    // The whole input is handed over in one piece; the next call, or the first if the input is
    // empty, fails.
    if (!input_given_ && !input_.empty()) {
        input_given_ = true;
        setg(input_.data(), input_.data(), input_.data() + input_.size());
        return traits_type::to_int_type(*gptr());
    }
    fail();
    return traits_type::eof();
}

std::streamsize FailingStreambuf::xsputn(const char* text, std::streamsize n)
{
    if (write_failed_) ++writes_after_failure_;
    // The part that fits is kept: with room 100 and 80 written, a write of 50 stores 20 and fails.
    const std::size_t fits = write_failed_ ? 0 : std::min(static_cast<std::size_t>(n), room_ - written_.size());
    written_.append(text, fits);
    if (fits < static_cast<std::size_t>(n)) {
        write_failed_ = true;
        fail();
    }
    return static_cast<std::streamsize>(fits);
}

FailingStreambuf::int_type FailingStreambuf::overflow(int_type c)
{
    if (traits_type::eq_int_type(c, traits_type::eof())) return traits_type::not_eof(c);
    const char ch = traits_type::to_char_type(c);
    return xsputn(&ch, 1) == 1 ? c : traits_type::eof();
}

}  // namespace testsupport
