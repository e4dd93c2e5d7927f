#include "vectors/case_drawing.h"

#include "maa/mainloop.h"
#include "maa/prelude.h"
#include "maa/state.h"
#include "maa/trace.h"

namespace vectors {

Message draw_message(const CaseKind& kind, RandomSource& random, std::size_t min_blocks, std::size_t max_blocks)
{
    Message message;
    const KeyHalves key = kind.key(random);
    message.j = key.j;
    message.k = key.k;
    message.blocks.resize(kind.length(random, min_blocks, max_blocks));

    if (kind.aim == nullptr) {
        for (Word& m : message.blocks) m = random.word();
        return message;
    }
    // An aimed block is chosen against the state the blocks before it
    // leave, so the core runs alongside.
    maa::State st;
    maa::DiscardTrace quiet;
    maa::open_message(st, message.j, message.k, quiet);
    for (Word& m : message.blocks) {
        m = random.below(2) == 0 ? kind.aim(st, random) : random.word();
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

VectorDrawer::VectorDrawer(std::uint64_t seed, std::size_t min_blocks, std::size_t max_blocks, int generator,
                           std::span<const CaseKind> table)
    : table_(table), taken_(kinds_taken(table, generator)), min_blocks_(min_blocks), max_blocks_(max_blocks)
{
    if (generator == first_generator) {
        streams_.emplace_back(seed);
        return;
    }
    for (const std::size_t place : taken_) streams_.push_back(stream_of(seed, place));
}

DrawnVector VectorDrawer::draw(std::size_t index)
{
    const std::size_t turn = index % taken_.size();
    DrawnVector drawn;
    drawn.place = taken_[turn];
    drawn.kind = &table_[drawn.place];
    drawn.in_kind = index / taken_.size();
    RandomSource& random = streams_.size() == 1 ? streams_.front() : streams_[turn];
    drawn.message = draw_message(*drawn.kind, random, min_blocks_, max_blocks_);
    return drawn;
}

}  // namespace vectors
