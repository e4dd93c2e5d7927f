#include "records/quoted_text.h"

namespace records {

namespace {

// The length of the printable UTF-8 character at the start of the text; 0
// when its first byte is a control or starts no such character.
std::size_t printable_length(std::string_view s)
{
    const auto byte = [&s](std::size_t i) { return static_cast<unsigned char>(s[i]); };
    const unsigned char b = byte(0);
    if (b < 0x80) return b >= 0x20 && b != 0x7F ? 1 : 0;
    std::size_t n = 0;
    char32_t c = 0, least = 0;
    if (b >= 0xC2 && b <= 0xDF) {
        n = 2;
        c = b & 0x1Fu;
        least = 0x80;
    } else if (b >= 0xE0 && b <= 0xEF) {
        n = 3;
        c = b & 0x0Fu;
        least = 0x800;
    } else if (b >= 0xF0 && b <= 0xF4) {
        n = 4;
        c = b & 0x07u;
        least = 0x10000;
    } else return 0;
    if (s.size() < n) return 0;
    for (std::size_t i = 1; i < n; ++i) {
        if ((byte(i) & 0xC0u) != 0x80u) return 0;
        c = (c << 6) | (byte(i) & 0x3Fu);
    }
    const bool c1 = c >= 0x80 && c <= 0x9F;
    const bool surrogate = c >= 0xD800 && c <= 0xDFFF;
    if (c < least || c > 0x10FFFF || c1 || surrogate) return 0;
    return n;
}

}  // namespace

std::string quoted(std::string_view text)
{
    static constexpr char digits[] = "0123456789ABCDEF";
    std::string out;
    std::size_t characters = 0;
    while (!text.empty()) {
        if (characters == max_quoted_characters) return out + "...";
        const std::size_t n = printable_length(text);
        if (n == 0) {
            const auto b = static_cast<unsigned char>(text.front());
            out += "\\x";
            out += digits[b >> 4];
            out += digits[b & 0xF];
            text.remove_prefix(1);
        } else {
            out.append(text.substr(0, n));
            text.remove_prefix(n);
        }
        ++characters;
    }
    return out;
}

}  // namespace records
