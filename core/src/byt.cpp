#include "maa/modmul.h"

#include <cstddef>

namespace maa {

BytWords byt_words(Registers& r, Word x, Word y)
{
    // Bytes 0..3 are x from its top byte down, bytes 4..7 likewise for y.
    BytWords kept;
    std::array<Word, 8>& b = kept.conditioned;
    for (int i = 3; i >= 0; --i) {
        b[static_cast<std::size_t>(i)] = x & 0xFFu;
        b[static_cast<std::size_t>(i) + 4] = y & 0xFFu;
        x >>= 8;
        y >>= 8;
    }
    kept.bytes = b;

    // The pattern gains one bit per byte, 1 for a byte that is replaced;
    // the replacement is the pattern so far (0x00) or its complement (0xFF).
    Word p = 0;
    for (Word& byte : b) {
        p = 2 * p;
        if (byte == 0x00) {
            p = p + 1;
            byte = p;
        } else if (byte == 0xFF) {
            p = p + 1;
            byte = 0xFF - p;
        }
    }
    r.pat = kept.pat = p;

    r.u = 0;
    r.l = 0;
    for (int i = 0; i < 4; ++i) {
        r.u = (r.u << 8) + b[static_cast<std::size_t>(i)];
        r.l = (r.l << 8) + b[static_cast<std::size_t>(i) + 4];
    }
    return kept;
}

void byt(Registers& r, Word x, Word y) { byt_words(r, x, y); }

}  // namespace maa
