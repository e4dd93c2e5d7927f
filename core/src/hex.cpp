/*
 * Collects the digits lowest first and copies them out reversed; the do loop runs once even for
 * zero, giving "0".
 */
#include "maa/hex.h"

namespace maa {

std::string hex(Word value)
{
    static constexpr char digits[] = "0123456789ABCDEF";
    char buf[8];
    int n = 0;
    do {
        buf[n++] = digits[value & 0xFu];
        value >>= 4;
    } while (value != 0);
    std::string out;
    out.reserve(static_cast<std::size_t>(n));
    while (n > 0) out.push_back(buf[--n]);
    return out;
}

}  // namespace maa
