// The authentication of a message computed by quorrel's prelude and
// main-loop step on its cell store, byte by byte, with their printing sent
// nowhere.
#pragma once

#include "vectors/authentication.h"

namespace vectors {

Authentication authenticate_with_quorrel(const Message& message);

}  // namespace vectors
