// A word read from its text in hexadecimal, as records, probe's answers and
// the JSON form give it.
#pragma once

#include <optional>
#include <string_view>

#include "vectors/authentication.h"

namespace vectors {

// The word that one to eight hexadecimal digits, of either case, spell;
// nothing for any other text (empty, longer, a sign, a space, "0x").
std::optional<Word> hex_word(std::string_view text);

}  // namespace vectors
