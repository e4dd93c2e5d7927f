#include "vantrel/key_sequence.h"

#include <cstddef>

namespace vantrel {

bool key_complete(std::string_view bytes)
{
    if (bytes.empty()) return false;
    const auto first = static_cast<unsigned char>(bytes[0]);
    if (first == 0x1B) {
        if (bytes.size() == 1) return false;  // ESC alone, or the start of a sequence
        const char second = bytes[1];
        if (second == '[') {
            // Control sequence: parameters and intermediates, then a final byte.
            for (std::size_t i = 2; i < bytes.size(); ++i) {
                const auto c = static_cast<unsigned char>(bytes[i]);
                if (c >= 0x40 && c <= 0x7E) return true;
            }
            return false;
        }
        if (second == 'O') return bytes.size() >= 3;  // ESC O P and the like
        return true;                                  // Alt with a key
    }
    std::size_t length = 1;
    if ((first & 0xE0) == 0xC0) length = 2;
    else if ((first & 0xF0) == 0xE0) length = 3;
    else if ((first & 0xF8) == 0xF0) length = 4;
    return bytes.size() >= length;
}

}  // namespace vantrel
