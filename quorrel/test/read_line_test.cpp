// Reply lines as the console reads them: a carriage return before the line
// end belongs to it, and lines far longer than the pieces a long line is
// gathered in.
#include <gtest/gtest.h>

#include <streambuf>
#include <string>

#include "quorrel/read_line.h"
#include "testsupport/line_reader_checks.h"

namespace {

bool read_reply(std::streambuf& in, std::string& line) { return quorrel::read_line(in, line); }

TEST(ReadLine, ACarriageReturnBeforeTheLineEndBelongsToIt) { testsupport::check_carriage_returns(read_reply); }

TEST(ReadLine, ALineLongerThanItsPiecesComesWholeAndTheNextFollows) { testsupport::check_long_lines(read_reply); }

}  // namespace
