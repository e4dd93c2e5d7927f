// The side in a web page: like the terminal side. The page edits and echoes
// each typed line; a key press is one key, not echoed.
#pragma once

#include <optional>

#include "page_protocol/page_side.h"
#include "vantrel/keyed_side.h"

namespace vantrel {

class PageSide final : public page_protocol::PageSide<KeyedSide> {
public:
    std::optional<char> read_key() override;
};

}  // namespace vantrel
