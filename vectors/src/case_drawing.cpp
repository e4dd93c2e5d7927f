#include "vectors/case_drawing.h"

#include <algorithm>

#include "maa/mainloop.h"
#include "maa/prelude.h"
#include "maa/state.h"
#include "maa/trace.h"
#include "vectors/block_choice.h"

namespace vectors {

CaseKind kind_of_vector(std::size_t index) { return static_cast<CaseKind>(index % case_kind_count); }

std::string_view kind_name(CaseKind kind)
{
    switch (kind) {
    case CaseKind::uniform: return "uniform";
    case CaseKind::key_bytes: return "key bytes";
    case CaseKind::operand_edges: return "operand edges";
    case CaseKind::g_near_top: return "G near 2^31";
    case CaseKind::carries: return "carries";
    }
    return "";
}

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
    std::size_t first = std::max(c.first, min);
    std::size_t last = std::min(c.last, max);
    if (first > last) {
        first = min;
        last = max;
    }
    return first + random.below(static_cast<std::uint32_t>(last - first + 1));
}

VectorDrawer::VectorDrawer(std::uint64_t seed, std::size_t min_blocks, std::size_t max_blocks)
    : random_(seed), min_blocks_(min_blocks), max_blocks_(max_blocks)
{
}

DrawnVector VectorDrawer::draw(std::size_t index)
{
    DrawnVector drawn;
    drawn.kind = kind_of_vector(index);
    Message& message = drawn.message;
    const bool all_conditioned = drawn.kind == CaseKind::key_bytes && random_.below(8) == 0;
    message.j = choose_key_half(drawn.kind, random_, all_conditioned);
    message.k = choose_key_half(drawn.kind, random_, all_conditioned);
    message.blocks.resize(block_count(random_, min_blocks_, max_blocks_));

    if (drawn.kind == CaseKind::uniform || drawn.kind == CaseKind::key_bytes) {
        for (Word& m : message.blocks) m = random_.word();
        return drawn;
    }
    // The other kinds aim each chosen block at the state the blocks before
    // it leave, so the core runs alongside.
    maa::State st;
    maa::DiscardTrace quiet;
    maa::open_message(st, message.j, message.k, quiet);
    for (Word& m : message.blocks) {
        m = random_.below(2) == 0 ? choose_block(drawn.kind, st, random_) : random_.word();
        maa::mainloop2(st, m);
    }
    return drawn;
}

}  // namespace vectors
