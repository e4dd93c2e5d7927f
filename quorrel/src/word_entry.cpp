/*
 * Reads a word from a typed reply into cells, and prints words as a label and their cell groups.
 */
#include "quorrel/word_entry.h"

namespace quorrel {

void inword(Cells& cell, Console& console, std::string_view label, Base w)
{
    console.print(label);
    fill_word_from_reply(cell, w, console.read_text(""));
}

void outword(const Cells& cell, Console& console, std::string_view label, Base w, int n)
{
    console.print(label);
    // Cells are stored low first, so the highest of the n cells is printed first.
    for (Base i = w + n - 1; i >= w; --i) console.print(cell_group(at(cell, i)));
    console.end_line();
}

void outword(Console& console, std::string_view label, const WordCells& word)
{
    console.print(label);
    for (auto cell = word.rbegin(); cell != word.rend(); ++cell) console.print(cell_group(*cell));
    console.end_line();
}

}  // namespace quorrel
