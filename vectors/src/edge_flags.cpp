/*
 * Finds which edge cases a message reaches, and describes those and the other flags in notes.
 * edge_flags replays the computation, the blocks and then S and T, and looks at the intermediate
 * values of each step. It marks what it meets in an array indexed by Flag and then turns the marks
 * into names through flag_notes, which is indexed by the same enum. The enum, the notes and
 * edge_words must therefore change together. The flags from flipped_bit on have notes here but are
 * not decided here.
 */
#include "vectors/edge_flags.h"

#include <algorithm>
#include <array>

#include "maa/mainloop.h"
#include "maa/prelude.h"
#include "maa/state.h"
#include "maa/trace.h"
#include "maa/word.h"
#include "vectors/record_writer.h"

namespace vectors {

namespace {

// The position in this array is the offset of a word's flag from mul1_operand or mul2a_operand.
// Reordering the words reorders the flags, and adding one shifts every flag after them.
constexpr std::array<Word, 6> edge_words = {0x00000000u, 0x00000001u, 0x7FFFFFFFu,
                                            0x80000000u, 0xFFFFFFFEu, 0xFFFFFFFFu};

// G is at most D = 7DFEFBFF; from here on it is "near 2^31".
constexpr Word g_near_top = 0x78000000u;

// The flags in their order; the operand flags are made from edge_words.
enum Flag : std::size_t {
    key_byte_00,
    key_byte_ff,
    key_all_00_ff,
    mul1_operand,                                      // + the edge's index
    // With six edge words, the MUL1 operands take 3 to 8, the MUL2A operands 9 to 14, and
    // g_near_2_31 is 15.
    mul2a_operand = mul1_operand + edge_words.size(),  // + the edge's index
    g_near_2_31 = mul2a_operand + edge_words.size(),
    mul1_fold_carry,
    mul2a_fold_carry,
    sum_carry,
    one_block,
    blocks_256,
    // Both this count and flipped_bit are 21: the count sizes the array of marks in edge_flags,
    // and the numbering runs on without a gap to flag_count = 29.
    edge_flag_count,
    flipped_bit = edge_flag_count,
    swapped_bytes,
    swapped_x_y,
    neighbour_tag,
    chain,
    shared_j,
    shared_k,
    shared_key,
    flag_count
};

std::vector<FlagNote> make_notes()
{
    // Sized in advance so that each note is assigned by its enumerator. A new flag without an
    // assignment below would keep an empty name and text.
    std::vector<FlagNote> notes(flag_count);
    notes[key_byte_00] = {"KeyByte00", "a byte of J or K is 00, which the conditioning of the key replaces",
                          "a conditioning that tests the wrong byte, or puts a byte's bit in the wrong place "
                          "of the pattern P"};
    notes[key_byte_ff] = {"KeyByteFF", "a byte of J or K is FF, which the conditioning of the key replaces",
                          "a conditioning that replaces FF by the pattern instead of FF minus the pattern"};
    notes[key_all_00_ff] = {"KeyAll00FF", "every byte of the key is 00 or FF: P is FF and Q = 10000",
                            "a Q computed in fewer than 32 bits, or a last byte conditioned wrong"};
    for (std::size_t i = 0; i < edge_words.size(); ++i) {
        const std::string edge = hex8(edge_words[i]);
        notes[mul1_operand + i] = {"Mul1Operand" + edge, "an operand of MUL1 in a step (X xor M, or F) is " + edge,
                                   "a product modulo 2^32-1 that mishandles its edge (FFFFFFFF is 0 in that "
                                   "modulus, yet MUL1 gives it back)"};
        notes[mul2a_operand + i] = {"Mul2aOperand" + edge, "an operand of MUL2A in a step (Y xor M, or G) is " + edge,
                                    "a product modulo 2^32-2 whose fold or its carry goes wrong at this edge"};
    }
    notes[g_near_2_31] = {"GNearTop",
                          "G, the second operand of MUL2A, is at least 78000000 (D bounds it "
                          "by 7DFEFBFF)",
                          "a doubling of the upper word in MUL2A that keeps its top bit, or that overflows a "
                          "signed 32-bit integer"};
    notes[mul1_fold_carry] = {"Mul1FoldCarry", "u + l in the fold of MUL1 carries out of 32 bits",
                              "a fold that drops the carry, or adds it where there is none"};
    notes[mul2a_fold_carry] = {"Mul2aFoldCarry", "2u + l in the fold of MUL2A carries out of 32 bits",
                               "a fold that adds 1 instead of 2 for the carry, or drops it"};
    notes[sum_carry] = {"SumCarry", "E + (Y xor M) or E + (X xor M), before F and G, carries out of 32 bits",
                        "a sum kept in more than 32 bits, so that the carry reaches F or G"};
    notes[one_block] = {"OneBlock", "the message is one block", "a loop that takes no block or two"};
    notes[blocks_256] = {"Blocks256",
                         "the message is 256 blocks (1024 bytes), the longest of one "
                         "authentication",
                         "a message buffer or block counter that holds fewer, or a count kept in a byte"};
    notes[flipped_bit] = {std::string(flipped_bit_flag), "the tag is the authenticator with one bit flipped",
                          "a verifier that compares fewer than all 32 bits"};
    notes[swapped_bytes] = {std::string(swapped_bytes_flag),
                            "the tag is the authenticator with two of its bytes swapped",
                            "a verifier that compares bytes as a set, or in the wrong order"};
    notes[swapped_x_y] = {std::string(swapped_x_y_flag),
                          "the tag is what the message gives when the main loop starts from X = Y0 and Y = X0",
                          "a verifier built on an authenticator that swaps the prelude's X0 and Y0"};
    notes[neighbour_tag] = {std::string(neighbour_tag_flag),
                            "the tag is the authenticator of the message with its last block one higher",
                            "a verifier that takes a tag of another message, or ignores the last block"};
    notes[chain] = {std::string(chain_flag),
                    "computations in a row, each key made from the one before: J of the next is Z, K of the "
                    "next is J xor K, the message the same",
                    "state kept from one computation into the next (a V, W or constant not set again)"};
    notes[shared_j] = {std::string(shared_j_flag), "J and the message are those of the test before, K is another",
                       "a key schedule or authenticator cached on J alone, or on the message"};
    notes[shared_k] = {std::string(shared_k_flag), "K is that of the test before, J and the message are others",
                       "a key schedule cached on K alone"};
    notes[shared_key] = {std::string(shared_key_flag), "J and K are those of the test before, the message another",
                         "an authenticator cached on the key, or a main loop that keeps the last message's state"};
    return notes;
}

}  // namespace

std::span<const FlagNote> flag_notes()
{
    // Built on the first call and kept until the program ends, so the span handed out stays valid.
    // Initialization of a local static is also safe when several threads call at once.
    static const std::vector<FlagNote> notes = make_notes();
    return notes;
}

std::vector<std::string> edge_flags(const Message& message)
{
    std::array<bool, edge_flag_count> met{};
    for (const Word half : {message.j, message.k})
        for (int shift = 0; shift < 32; shift += 8) {
            // Shifts of 0, 8, 16 and 24 visit all four bytes of each half. The marks are only ever
            // or-ed, so a later byte cannot clear what an earlier one set.
            const Word byte = (half >> shift) & 0xFFu;
            met[key_byte_00] = met[key_byte_00] || byte == 0x00u;
            met[key_byte_ff] = met[key_byte_ff] || byte == 0xFFu;
        }
    maa::Registers key;
    maa::byt(key, message.j, message.k);
    // The pattern holds one bit for each of the key's eight bytes, set when that byte is 00 or FF.
    // FF thus means that all eight were replaced.
    met[key_all_00_ff] = key.pat == 0xFFu;

    maa::State st;
    maa::DiscardTrace quiet;
    maa::open_message(st, message.j, message.k, quiet);
    // Each call advances the shared state, so the steps must run in the order of the real
    // computation: the blocks, then S, then T. Skipping one would give wrong values to all that
    // follow.
    auto step = [&](Word m) {
        const maa::StepValues s = maa::run_step(st, m);
        auto operand = [&](std::size_t first_flag, Word a) {
            const auto at = std::find(edge_words.begin(), edge_words.end(), a);
            // 80000000 is at index 3, so as an operand of MUL1 it sets flag 3 + 3 = 6, and as one
            // of MUL2A flag 9 + 3 = 12. Other words set nothing.
            if (at != edge_words.end()) met[first_flag + static_cast<std::size_t>(at - edge_words.begin())] = true;
        };
        operand(mul1_operand, s.x_xor_m);
        operand(mul1_operand, s.f_and);
        operand(mul2a_operand, s.y_xor_m);
        operand(mul2a_operand, s.g_and);
        met[g_near_2_31] = met[g_near_2_31] || s.g_and >= g_near_top;
        maa::Registers r;
        // The product is formed again to get its upper and lower words u and l, whose sum is the
        // fold. Operands FFFFFFFE and FFFFFFFE would give u = FFFFFFFC and l = 00000004, whose sum
        // is 2^32 and carries.
        maa::mul32(r, s.x_xor_m, s.f_and);
        met[mul1_fold_carry] = met[mul1_fold_carry] || maa::add32(r.u, r.l).carry != 0;
        maa::mul32(r, s.y_xor_m, s.g_and);
        // G is below 2^31, so the upper word of the product is too, and u + u cannot wrap. Only
        // adding l can then carry, which is the carry this flag means.
        met[mul2a_fold_carry] = met[mul2a_fold_carry] || maa::add32(r.u + r.u, r.l).carry != 0;
        // An unsigned sum that is smaller than one of its addends has wrapped: C0000000 + 50000000
        // leaves 10000000, which is below C0000000.
        met[sum_carry] = met[sum_carry] || s.f_add < s.e || s.g_add < s.e;
    };
    for (const Word m : message.blocks) step(m);
    // S and T are copied out before the coda's steps run on the same state.
    const Word s = st.s, t = st.t;
    step(s);
    step(t);
    met[one_block] = message.blocks.size() == 1;
    met[blocks_256] = message.blocks.size() == 256;

    std::vector<std::string> flags;
    // Walking the array by index gives the names in the order of the enum, whatever order the
    // edges were met in, and each name at most once.
    for (std::size_t i = 0; i < met.size(); ++i)
        if (met[i]) flags.push_back(flag_notes()[i].name);
    return flags;
}

}  // namespace vectors
