// A program built for the web talks to its page through these alone: its
// text goes to the page's terminal, its reads wait for what is typed there,
// and other messages go to the page's scripts. Only in the web build, where
// the program runs in a Web Worker that the page starts.
#pragma once

#include <optional>
#include <streambuf>
#include <string>
#include <string_view>

namespace page_protocol {

// Shows text on the page's terminal, as the program's output.
void page_write(std::string_view text);

// What a read waits for: a line the page edits and echoes as a terminal's
// canonical mode does, or one key press, not echoed.
enum class PageRead { line, key };

// Waits until the page answers: a line without its line end, or the bytes
// of one key press (an escape sequence is one key). Nothing when the
// operator ended the input (Ctrl-D at the start of a line). The program's
// stack is put aside meanwhile (Asyncify), so the worker keeps taking
// messages.
std::optional<std::string> page_read(PageRead what);

// The session the page gave the program to replay, in the form a program
// reads from a file on its standard input; nothing when the program is to
// run typed at.
std::optional<std::string> page_session();

// Delivers a message to the page's scripts: the page dispatches the event
// "maa:" + kind on its document, with JSON.parse(json) as its detail.
void page_send(std::string_view kind, std::string_view json);

// A stream buffer that shows what is written on the page's terminal at
// once: the program's standard error on the page.
class PageStreambuf final : public std::streambuf {
protected:
    int_type overflow(int_type c) override;
    std::streamsize xsputn(const char* text, std::streamsize n) override;
};

}  // namespace page_protocol
