// Typing a word into the cell store and showing words from it.
#pragma once

#include <string_view>

#include "quorrel/cells.h"
#include "quorrel/console.h"

namespace quorrel {

// Prints the label, asks with "? " and sets word w from the reply.
void inword(Cells& cell, Console& console, std::string_view label, Base w);

// One line: the label, then the groups of n cells from w up, most
// significant first (4 for a word, 8 for a pair).
void outword(const Cells& cell, Console& console, std::string_view label, Base w, int n = 4);

// The same line for a word kept apart from the store.
void outword(Console& console, std::string_view label, const WordCells& word);

}  // namespace quorrel
