// Everything the program keeps from one dialogue to the next. It lives for
// the whole run and is never cleared.
#pragma once

#include <cstdint>

#include "quorrel/cells.h"

namespace page_protocol {
class PictureFeed;
}

namespace quorrel {

struct ProgramState {
    Cells cell{};             // every word, at the bases of namespace base
    std::int16_t answer = 0;  // the menu choice; test 4's coda question
    // Where each prelude and step of tests 2 to 5 is reported: the web
    // page's picture, or none (natively).
    page_protocol::PictureFeed* picture = nullptr;
};

}  // namespace quorrel
