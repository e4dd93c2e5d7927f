// A console side on the web page's terminal (web build only). Like a
// terminal, the page edits and echoes a typed line itself, so the console
// echoes nothing; text written reaches the page at each flush. The page
// fails no read or write: its input ends only when the operator ends it.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <system_error>

#include "page_protocol/page_bridge.h"
#include "platform/console_side.h"

namespace page_protocol {

// `Side` is the program's side interface: ConsoleSide, or one derived from
// it that adds operations, which the program's own page side then gives.
template <class Side = platform::ConsoleSide>
class PageSide : public Side {
public:
    void write(std::string_view text) override { out_ += text; }
    void flush() override
    {
        page_write(out_);
        out_.clear();
    }
    std::optional<std::string> read_line() override
    {
        flush();
        return page_read(PageRead::line);
    }
    std::error_code read_failure() const override { return {}; }
    std::error_code write_failure() const override { return {}; }

private:
    std::string out_;  // written, not yet shown
};

}  // namespace page_protocol
