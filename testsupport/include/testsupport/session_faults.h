// The checks of a whole console session on input or output that fail, the
// same for both programs: a failed write or read ends the program at once
// with status 3 and the system's words, only the end of the input gives
// status 1, and everything printed is out before each read. Each program
// gives its name, its own sessions and what they show, and a function that
// runs one session on given streams.
#pragma once

#include <functional>
#include <iosfwd>
#include <string>

namespace testsupport {

// Runs one whole session of a program on these streams; its exit status.
using SessionRun = std::function<int(std::istream& in, std::ostream& out, std::ostream& err)>;

struct WriteFaultSessions {
    std::string quit;         // quits at once: its first prompt is the first write
    std::string many_blocks;  // far more output than any buffer
};

// No room at the first prompt (disk full), a pipe that closes after 5000
// bytes of many_blocks, a short write after 100 bytes of it: each ends the
// session with status 3 and "NAME: write error: REASON", with exactly the
// room written and no write tried after the failure.
void check_failed_writes(const std::string& name, const WriteFaultSessions& sessions, const SessionRun& run);

// The input read before a read fails, and what the output ends with then:
// the last prompt, its line ended.
struct ReadPoint {
    std::string input;
    std::string last_prompt;
};

struct ReadFaultSessions {
    ReadPoint first;      // nothing read: the first prompt
    ReadPoint word;       // the replies up to a word's prompt
    ReadPoint amid_word;  // those and part of the word's line
};

// A directory at the first prompt, an I/O error at the word and amid its
// line, memory running out at the word: status 3 and "NAME: error reading
// input: REASON". The input ending at the word: status 1 and "NAME: end of
// input".
void check_failed_reads(const std::string& name, const ReadFaultSessions& sessions, const SessionRun& run);

// `input` given one line a read to an output that shows text only when
// synced: the session ends with status 0 after `reads` reads, none of them
// with output held back, nothing held at the end, and `shown` on the screen.
void check_output_out_before_each_read(const std::string& input, int reads, const std::string& shown,
                                       const SessionRun& run);

}  // namespace testsupport
