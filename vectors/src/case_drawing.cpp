/*
 * Draws test messages from seeded random streams. VectorDrawer::draw picks the case kind by index,
 * takes the stream that serves it and passes both to draw_message, which draws the key halves, the
 * length and then the blocks. A stream keeps its position between calls, so a vector depends on
 * earlier draws, and repeating a set needs the same indices in the same order.
 */
#include "vectors/case_drawing.h"

#include <algorithm>

#include "maa/mainloop.h"
#include "maa/prelude.h"
#include "maa/state.h"
#include "maa/trace.h"
#include "vectors/block_choice.h"
#include "vectors/case_kind.h"

namespace vectors {

std::size_t block_count(RandomSource& random, std::size_t min, std::size_t max)
{
    struct LengthClass {
        std::size_t first, last;
    };
    // Sixteenths: 8 of 1-4, 4 of 5-16, 2 of 17-64, 1 of 65-255, 1 of 256.
    constexpr LengthClass classes[16] = {{1, 4},   {1, 4},   {1, 4},    {1, 4},    {1, 4},  {1, 4},
                                         {1, 4},   {1, 4},   {5, 16},   {5, 16},   {5, 16}, {5, 16},
                                         {17, 64}, {17, 64}, {65, 255}, {256, 256}};
    const LengthClass c = classes[random.below(16)];
    // The class is cut to min..max. For 10 to 100, class 5-16 becomes 10-16, while class 1-4
    // becomes 10-4, which is empty, so the whole range is used. min must not exceed max.
    std::size_t first = std::max(c.first, min);
    std::size_t last = std::min(c.last, max);
    if (first > last) {
        first = min;
        last = max;
    }
    return first + random.below(static_cast<std::uint32_t>(last - first + 1));
}

Message draw_message(CaseKind kind, RandomSource& random, std::size_t min_blocks, std::size_t max_blocks)
{
    Message message;
    // The && keeps other kinds from using up a draw here; an extra draw would change every later
    // value of their stream.
    const bool all_conditioned = kind == CaseKind::key_bytes && random.below(8) == 0;
    message.j = choose_key_half(kind, random, all_conditioned);
    message.k = choose_key_half(kind, random, all_conditioned);
    message.blocks.resize(block_count(random, min_blocks, max_blocks));

    if (kind == CaseKind::uniform || kind == CaseKind::key_bytes) {
        for (Word& m : message.blocks) m = random.word();
        return message;
    }
    // The other kinds aim each chosen block at the state the blocks before
    // it leave, so the core runs alongside.
    maa::State st;
    maa::DiscardTrace quiet;
    maa::open_message(st, message.j, message.k, quiet);
    for (Word& m : message.blocks) {
        m = random.below(2) == 0 ? choose_block(kind, st, random) : random.word();
        maa::mainloop2(st, m);
    }
    return message;
}

RandomSource stream_of(std::uint64_t seed, std::size_t place)
{
    // The seed and the place mixed by one SplitMix64 output, so that
    // neighbouring seeds or places give unrelated streams.
    RandomSource mixer(seed ^ (0xD1B54A32D192ED03u * (std::uint64_t{place} + 1)));
    return RandomSource(mixer.next());
}

VectorDrawer::VectorDrawer(std::uint64_t seed, std::size_t min_blocks, std::size_t max_blocks, int generator)
    : min_blocks_(min_blocks), max_blocks_(max_blocks)
{
    // The first generator has one stream that all kinds share; the others get one per kind, so one
    // kind's draws do not move another's. draw tells the two apart by the number of streams.
    if (generator == first_generator) {
        streams_.emplace_back(seed);
        return;
    }
    for (std::size_t place = 0; place < case_kind_count; ++place) streams_.push_back(stream_of(seed, place));
}

DrawnVector VectorDrawer::draw(std::size_t index)
{
    DrawnVector drawn;
    drawn.kind = kind_of_vector(index);
    drawn.in_kind = index / case_kind_count;
    RandomSource& random = streams_.size() == 1 ? streams_.front() : streams_[static_cast<std::size_t>(drawn.kind)];
    drawn.message = draw_message(drawn.kind, random, min_blocks_, max_blocks_);
    return drawn;
}

}  // namespace vectors
