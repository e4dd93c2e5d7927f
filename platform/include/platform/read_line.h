// Reading one line of any length from a stream buffer, as the consoles take
// the lines of their input.
#pragma once

#include <cstddef>
#include <streambuf>
#include <string>

namespace platform {

// Reads the next line into `line`, without its line end; a carriage return
// right before the line end (or before the end of the input) belongs to the
// line end. Only the first `keep` characters are kept, the rest is read and
// dropped. False at the end of the input, when there is no line left.
//
// A long line is held about once: its characters past the first megabyte
// are gathered in pieces mapped from the system, each given back as soon as
// it is copied into the line. Throws what the buffer throws, and
// std::bad_alloc when memory runs out.
bool read_line(std::streambuf& in, std::string& line, std::size_t keep = std::string::npos);

}  // namespace platform
