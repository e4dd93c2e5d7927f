// Generating vectors: drawn from a seed, each computed by two
// authenticators and written only if the two agree on every value. A first
// pass only compares, a second computes again and writes, so that memory
// does not grow with the file. Each pass draws the tests in order, stream by
// stream, and may compute them on worker threads in a bounded window,
// written in the file's order.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "vectors/authentication.h"
#include "vectors/case_drawing.h"
#include "vectors/fields.h"

namespace vectors {

enum class Format { vec, json };

struct GenerateOptions {
    std::size_t count = 1000;
    std::uint64_t seed = 1;
    std::size_t min_blocks = 1, max_blocks = 256;
    Detail detail = Detail::last_block;
    int generator = latest_generator;  // the drawing's version (case_kind.h)
    Format format = Format::vec;
    bool prompt = false;  // JSON: the questions only, without the answers
    // The table of the kinds of case; a test may give its own.
    std::span<const CaseKind> kinds = case_kinds;
    // The threads that compute the tests (and draw those of different random
    // streams) beside the one that writes them in order; 1 or 0: all on the
    // calling thread. The file is the same byte for byte for any number; with
    // more than one, the authenticators are called from several threads at
    // once, so they must keep no state between calls.
    unsigned threads = 1;
};

// The first vector on which the two authenticators differ, and where.
struct Disagreement {
    std::size_t vector = 0;  // from 1, in the order of the record form
    std::uint32_t tc_id = 0;
    Message message;
    std::string field;
    Word first = 0, second = 0;
};

// The file's comment lines (record form): how it was made and what its fields are.
std::string file_header(const GenerateOptions& options);

// Receives the file in pieces; false when it could not be written, which
// ends the writing.
using TextSink = std::function<bool(std::string_view)>;

// Progress: the tests done and their number, called now and then.
using Progress = std::function<void(std::size_t done, std::size_t total)>;

// What the first pass leaves for the second: the state of each random
// stream's drawing every so many tests (a bounded number of them, whatever
// the count), from which the second pass, on several threads, draws a
// stream's tests in several places at once. The same tests either way.
class DrawingPoints {
public:
    DrawingPoints();
    ~DrawingPoints();
    DrawingPoints(const DrawingPoints&) = delete;
    DrawingPoints& operator=(const DrawingPoints&) = delete;
    struct Kept;
    std::unique_ptr<Kept> kept;  // none until a first pass went through every test
};

// The first pass: every test computed by both, the first disagreement.
// With `points`, keeps them there for the second pass.
std::optional<Disagreement> compare_vectors(const GenerateOptions& options, Authenticator first, Authenticator second,
                                            const Progress& progress = {}, DrawingPoints* points = nullptr);

// The second pass: the file, computed by `authenticate`. False when the sink
// refused a piece. With the points of a first pass of the same options, it
// draws from them.
bool write_vectors(const GenerateOptions& options, Authenticator authenticate, const TextSink& sink,
                   const Progress& progress = {}, const DrawingPoints* points = nullptr);

// Both passes into one text, for tests and small files.
struct Generated {
    std::string text;  // the whole file; empty if they disagree
    std::optional<Disagreement> disagreement;
};
Generated generate_vectors(const GenerateOptions& options, Authenticator first, Authenticator second);

// The number of tests the file holds.
std::size_t tests_in_file(const GenerateOptions& options);

}  // namespace vectors
