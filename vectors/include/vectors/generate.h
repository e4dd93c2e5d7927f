// Generating vectors: drawn from a seed, each computed by two
// authenticators, written only if the two agree on every value.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

#include "vectors/authentication.h"
#include "vectors/case_drawing.h"
#include "vectors/fields.h"

namespace vectors {

struct GenerateOptions {
    std::size_t count = 1000;
    std::uint64_t seed = 1;
    std::size_t min_blocks = 1, max_blocks = 256;
    Detail detail = Detail::last_block;
    int generator = latest_generator;  // the drawing's version (case_drawing.h)
};

// The first vector on which the two authenticators differ, and where.
struct Disagreement {
    std::size_t vector = 0;  // from 1
    Message message;
    std::string field;
    Word first = 0, second = 0;
};

struct Generated {
    std::string text;  // the whole file; empty if they disagree
    std::optional<Disagreement> disagreement;
};

// The file's comment lines: how it was made and what its fields are.
std::string file_header(const GenerateOptions& options);

Generated generate_vectors(const GenerateOptions& options, Authenticator first, Authenticator second);

}  // namespace vectors
