// Reading one reply line of any length from a stream buffer.
#pragma once

#include <streambuf>
#include <string>

namespace quorrel {

// Reads the next line into `line`, without its line end; a carriage return
// right before the line end (or before the end of the input) belongs to the
// line end. False at the end of the input, when there is no line left.
//
// A long line is held about once: its characters past the first megabyte
// are gathered in pieces mapped from the system, each given back as soon as
// it is copied into the line. Throws what the buffer throws, and
// std::bad_alloc when memory runs out.
bool read_line(std::streambuf& in, std::string& line);

}  // namespace quorrel
