// The authentication of a message computed by quorrel's untraced prelude
// and main-loop step on its cell store, byte by byte.
#pragma once

#include "vectors/authentication.h"

namespace vectors {

Authentication authenticate_with_quorrel(const Message& message);

}  // namespace vectors
