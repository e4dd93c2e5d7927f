// The side when standard input is not a terminal: the same dialogues,
// answered from a stream of lines (the console echoes the lines it takes
// numbers from). Each key press takes the next whole unread line, whose
// first character is the key, an empty line being Enter.
#pragma once

#include <optional>

#include "platform/stream_side.h"
#include "vantrel/keyed_side.h"

namespace vantrel {

class ScriptSide final : public platform::StreamSide<KeyedSide> {
public:
    using StreamSide::StreamSide;
    std::optional<char> read_key() override;
};

}  // namespace vantrel
