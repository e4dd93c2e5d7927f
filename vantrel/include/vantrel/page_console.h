// The console in a web page: like the terminal side. The page edits and
// echoes each typed line as a terminal's canonical mode does; a key press is
// one key, not echoed. Printed text reaches the page's terminal at each
// flush.
#pragma once

#include <string>

#include "vantrel/console.h"

namespace vantrel {

class PageConsole final : public Console {
protected:
    std::optional<std::string> next_line() override;
    std::optional<char> next_key() override;
    void write_out(std::string_view text) override;
    void flush_out() override;
    // The page neither fails a read nor a write.
    std::error_code read_failure() const override { return {}; }
    std::error_code write_failure() const override { return {}; }

private:
    std::string out_;  // printed, not yet shown
};

}  // namespace vantrel
