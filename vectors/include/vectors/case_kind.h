// The kinds of case the generator draws, one row each in one table: the
// kind's name, what its tests are for and the rules it draws a key and a
// message by (block_choice.h). The rest follows from the table: a kind's
// place in it gives its random stream, its group in the JSON form and that
// group's first test id, and the vectors take the kinds in the table's
// order (generator 2; generator 1 keeps the kinds it had).
#pragma once

#include <cstddef>
#include <iterator>
#include <span>
#include <string_view>
#include <vector>

#include "vectors/block_choice.h"

namespace vectors {

struct CaseKind {
    std::string_view name;     // the JSON group's type and the records' label: "key bytes"
    std::string_view comment;  // the JSON group's comment: what its tests are for
    KeyRule key;               // J and K
    LengthRule length;         // the number of blocks, within the range asked for
    BlockAim aim;              // half the blocks aimed against the state; null: every block uniform
};

// A new kind is a row at the end. A kind's place never changes: it is in its
// tests' ids and makes its random stream.
inline constexpr CaseKind case_kinds[] = {
    {.name = "uniform",
     .comment = "key and blocks uniform words, the baseline",
     .key = uniform_key,
     .length = block_count,
     .aim = nullptr},
    {.name = "key bytes",
     .comment = "key bytes 00, FF and their neighbours, for the conditioning of the key, its pattern and Q",
     .key = conditioned_key,
     .length = block_count,
     .aim = nullptr},
    {.name = "operand edges",
     .comment = "blocks chosen so that an operand of MUL1 or MUL2A, or a sum before F and G, is an edge word",
     .key = uniform_key,
     .length = block_count,
     .aim = operand_edge_block},
    {.name = "G near 2^31",
     .comment = "blocks chosen so that G comes near 2^31 and the upper word of MUL2A's product high",
     .key = uniform_key,
     .length = block_count,
     .aim = g_near_top_block},
    {.name = "carries",
     .comment = "blocks chosen so that the folds of both products and the sums before F and G carry",
     .key = uniform_key,
     .length = block_count,
     .aim = carries_block},
};

// The tags to verify and the chains draw their messages as the uniform kind does.
inline constexpr const CaseKind& uniform_case = case_kinds[0];

// The versions of the drawing: 1 took every kind from one stream of the
// seed, 2 gives each kind its own.
inline constexpr int first_generator = 1, latest_generator = 2;

// The kinds that generator 1 takes in turn: the table's rows when the
// shipped vectors were made, in their order. Frozen: a kind added to the
// table is not one of them, so the shipped vectors stay as they are.
inline constexpr std::string_view first_generator_kinds[] = {"uniform", "key bytes", "operand edges", "G near 2^31",
                                                             "carries"};

// They keep the places they had: the first rows of the table, in order.
static_assert(
    [] {
        for (std::size_t i = 0; i < std::size(first_generator_kinds); ++i)
            if (case_kinds[i].name != first_generator_kinds[i]) return false;
        return true;
    }(),
    "the kinds of generator 1 must stay the first rows of the table");

// The places in `table` of the kinds that `generator` takes in turn, in
// their order: every row for generator 2, the frozen list for generator 1
// (std::invalid_argument if the table lacks one of them, or has no row).
std::vector<std::size_t> kinds_taken(std::span<const CaseKind> table, int generator);

}  // namespace vectors
