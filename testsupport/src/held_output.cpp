/*
 * Output that becomes visible only when synced, and input that hands over one line per read and
 * notes whether output was still held at that moment.
 */
#include "testsupport/held_output.h"

namespace testsupport {

std::streamsize HeldOutput::xsputn(const char* text, std::streamsize n)
{
    held_.append(text, static_cast<std::size_t>(n));
    return n;
}

HeldOutput::int_type HeldOutput::overflow(int_type c)
{
    if (!traits_type::eq_int_type(c, traits_type::eof())) held_ += traits_type::to_char_type(c);
    return traits_type::not_eof(c);
}

int HeldOutput::sync()
{
    shown_ += held_;
    held_.clear();
    return 0;
}

LineByLineInput::int_type LineByLineInput::underflow()
{
    if (gptr() < egptr()) return traits_type::to_int_type(*gptr());
    // Reached only when the current line is used up. The read that finds the end counts too: two
    // lines read to the end make three reads.
    ++reads_;
    if (out_.holding()) ++reads_with_output_held_;
    if (next_ == input_.size()) return traits_type::eof();
    const std::size_t end = input_.find('\n', next_);
    const std::size_t stop = end == std::string::npos ? input_.size() : end + 1;
    line_ = input_.substr(next_, stop - next_);
    next_ = stop;
    setg(line_.data(), line_.data(), line_.data() + line_.size());
    return traits_type::to_int_type(*gptr());
}

}  // namespace testsupport
