// The flags of a test: each names an edge that the test's computation meets
// (found by running it, not by how it was drawn), with a note of what the
// edge forces and which fault it catches.
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "vectors/authentication.h"

namespace vectors {

struct FlagNote {
    std::string name;     // "Mul1OperandFFFFFFFF"
    std::string forces;   // what the test's computation meets
    std::string catches;  // the fault of an implementation that it shows
};

// Every flag, in the order a test lists its flags.
std::span<const FlagNote> flag_notes();

// The edges that the authentication of the message meets: its key's bytes,
// the operands, sums and folds of every main-loop and coda step, and its
// length.
std::vector<std::string> edge_flags(const Message& message);

// The flags of the tests that give a wrong tag and of the chained tests.
inline constexpr std::string_view flipped_bit_flag = "FlippedBit";
inline constexpr std::string_view swapped_bytes_flag = "SwappedBytes";
inline constexpr std::string_view swapped_x_y_flag = "SwappedXY";
inline constexpr std::string_view neighbour_tag_flag = "NeighbourTag";
inline constexpr std::string_view chain_flag = "Chain";
// The flags of the tests of kept state: what a test shares with the one before it.
inline constexpr std::string_view shared_j_flag = "SharedJ";
inline constexpr std::string_view shared_k_flag = "SharedK";
inline constexpr std::string_view shared_key_flag = "SharedKey";

}  // namespace vectors
