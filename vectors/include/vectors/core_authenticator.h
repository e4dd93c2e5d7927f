// The authentication of a message computed by the core on whole words.
#pragma once

#include "vectors/authentication.h"

namespace vectors {

Authentication authenticate_with_core(const Message& message);

}  // namespace vectors
