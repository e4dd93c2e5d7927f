// The program-wide state of vantrel: the algorithm's words and registers,
// zero at start and never reset, the timing word of repeated blocks, and
// where the steps are reported for a picture.
#pragma once

#include "maa/state.h"

namespace page_protocol {
class PictureFeed;
}

namespace vantrel {

struct ProgramState {
    maa::State st;
    maa::Word t5 = 0;  // the second current when the last fracsec began
    // Where each prelude and step of tests 2 to 5 is reported: the web
    // page's picture, or none (natively).
    page_protocol::PictureFeed* picture = nullptr;
};

}  // namespace vantrel
