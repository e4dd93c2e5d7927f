// What vantrel's console needs of a side: the text and lines of every side
// (platform::ConsoleSide), and single key presses.
#pragma once

#include <optional>

#include "platform/console_side.h"

namespace vantrel {

// The value read_key returns for the Enter key.
inline constexpr char enter_key = '\n';

class KeyedSide : public platform::ConsoleSide {
public:
    // Waits for one key press and returns its first character (enter_key
    // for Enter). Puts everything written so far out before it waits; gives
    // nothing when that write fails (write_failure()), at the end of the
    // input or when the read fails (read_failure()).
    virtual std::optional<char> read_key() = 0;
};

}  // namespace vantrel
