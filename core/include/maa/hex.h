// A word as upper-case hexadecimal digits without leading zeros ("%lX").
#pragma once

#include <string>

#include "maa/word.h"

namespace maa {

std::string hex(Word value);

}  // namespace maa
