// The console's text in a web page: like a terminal. The page edits and
// echoes each reply line as a terminal's canonical mode does, and its
// terminal takes the screen codes. Notes go to the same terminal, after
// the text before them.
#pragma once

#include <string>

#include "quorrel/console.h"

namespace quorrel {

class PageIo final : public ConsoleIo {
public:
    void write(std::string_view text) override { out_ += text; }
    void flush() override;
    std::optional<std::string> read_line() override;
    void note(std::string_view text) override;

private:
    std::string out_;  // written, not yet shown
};

// The console's settings in a page: the page echoes, its terminal clears.
ConsoleSettings settings_for_page();

}  // namespace quorrel
