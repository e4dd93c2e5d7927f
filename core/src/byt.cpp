#include "maa/modmul.h"

namespace maa {

void byt(Registers& r, Word x, Word y)
{
    // Bytes 0..3 are x from its top byte down, bytes 4..7 likewise for y.
    Word b[8];
    for (int i = 3; i >= 0; --i) {
        b[i] = x & 0xFFu;
        b[i + 4] = y & 0xFFu;
        x >>= 8;
        y >>= 8;
    }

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
    r.pat = p;

    r.u = 0;
    r.l = 0;
    for (int i = 0; i < 4; ++i) {
        r.u = (r.u << 8) + b[i];
        r.l = (r.l << 8) + b[i + 4];
    }
}

}  // namespace maa
