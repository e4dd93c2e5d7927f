// One labelled word of a trace: label, the word in hexadecimal, tail.
#pragma once

#include <string>

#include "maa/hex.h"
#include "maa/trace.h"

namespace maa {

inline void print_word(TraceSink& out, const char* label, Word value, const char* tail)
{
    out.print(std::string(label) + hex(value) + tail);
}

}  // namespace maa
