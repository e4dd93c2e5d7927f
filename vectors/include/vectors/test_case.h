// The tests of a generated file, group by group: the vectors of each kind
// of case, the tags to verify (most of them wrong) and the chained runs,
// each test with its stable id, its flags and every value it gives.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <iterator>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "vectors/authentication.h"
#include "vectors/case_kind.h"
#include "vectors/generate.h"

namespace vectors {

// The groups after the kinds of case, at places of their own that a new
// kind does not reach, so that their ids and random streams stay.
inline constexpr std::size_t tags_place = 90;
inline constexpr std::size_t chain_place = 91;
// Tests of kept and cached state: in sets of four, each test sharing one of
// J, K, the key or the message with the one before it.
inline constexpr std::size_t state_place = 92;
inline constexpr std::size_t state_set = 4;
static_assert(std::size(case_kinds) <= tags_place, "the kinds of case reach the places of the tags and chains");

// Whether the group at `place` is a kind of case's (a row of the table).
inline bool is_kind_place(std::size_t place) { return place < tags_place; }

// The places of the groups, in the order of the file: the kinds that the
// generator takes, in their order, then the tags, the chain, the kept state.
std::vector<std::size_t> group_places(const GenerateOptions& options);
inline constexpr std::size_t chain_links = 100;  // computations in a row of a chained test

struct TestCase {
    std::uint32_t tc_id = 0;  // place of the group * 1000000 + the test's place in it, from 1
    std::string comment;
    std::vector<std::string> flags;
    Message message;        // of a chained test, the first link's key
    Authentication values;  // of the message (of a chained test: its first link)
    Word mac = 0;           // the tag: Z, or the last link's Z, or a wrong one
    bool valid = true;      // the tag is the message's authenticator
    std::size_t links = 0;  // a chained test's computations; 0 for the others
};

inline std::uint32_t test_id(std::size_t place, std::size_t in_group)
{
    return static_cast<std::uint32_t>(place * 1000000 + in_group + 1);
}

// Of the group at `place`, a row of `table` or the tags or the chain: its
// type, "uniform", ..., "tags", "chain", "state" (a name without blanks:
// those of the kinds have a hyphen for each blank), and what its tests are for.
std::string group_type(std::span<const CaseKind> table, std::size_t place);
std::string group_comment(std::span<const CaseKind> table, std::size_t place);

// The last link's authenticator of a chain of `links` computations from
// the message's key: the next J is Z, the next K is J xor K.
Word chained_mac(Message message, std::size_t links, Authentication (*authenticate)(const Message&));

// What a test is before it is computed: drawn from the seed alone.
struct TestPlan {
    std::size_t place = 0, in_group = 0;
    Message message;
    std::size_t fault = 0;    // of a tag to verify: 0 right, then the four wrong ones
    Word pick = 0;            // the bit to flip, or the pair of bytes to swap
    std::string_view shares;  // of a test of kept state: its flag, empty for the first of a set
};

// The tests of one group of the file, one after the other.
class GroupDrawer {
public:
    GroupDrawer(const GenerateOptions& options, std::size_t place);
    std::size_t size() const { return size_; }
    TestPlan next();

private:
    std::size_t place_, size_, drawn_ = 0;
    std::optional<VectorDrawer> kinds_;  // for a kind of case
    std::size_t next_index_ = 0;         // of the drawer's vectors (generator 1)
    std::size_t turn_ = 0, turns_ = 0;   // the kind's turn among the kinds taken, their number (from generator 2)
    RandomSource random_;                // for the tags, chains and kept state
    std::size_t min_blocks_, max_blocks_;
    Message set_[state_set];  // the set of kept state being drawn
};

// The messages of a set of kept state, drawn from the source: (J, K, M),
// (J, K', M), (J', K', M'), (J', K', M''), so that a cache keyed on J, on
// K, on the key or on the message gives a stale answer to one of them.
void draw_state_set(RandomSource& random, std::size_t min_blocks, std::size_t max_blocks, Message (&set)[state_set]);

// The number of tests in the group at `place`.
std::size_t group_size(const GenerateOptions& options, std::size_t place);

// The test computed by `authenticate`; without its flags when `with_flags`
// is false (they are found from the message alone, and a comparison of two
// authenticators or the record form does not need them).
TestCase compute_test(const TestPlan& plan, Authenticator authenticate, bool with_flags = true);

}  // namespace vectors
