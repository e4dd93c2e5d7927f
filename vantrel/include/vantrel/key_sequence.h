// Whether the bytes read so far for one key press make a whole key: a plain
// character, an ESC-led sequence (ESC [ ... final, ESC O x, ESC x), or a
// UTF-8 character of several bytes. Pure.
#pragma once

#include <string_view>

namespace vantrel {

bool key_complete(std::string_view bytes);

}  // namespace vantrel
