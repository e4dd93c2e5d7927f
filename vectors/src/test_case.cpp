/*
 * Plans the tests of each group and computes them. group_places lists the groups, group_size sets
 * how many tests each gets, a GroupDrawer draws a group's plans one after another, and
 * compute_test turns a plan into a finished test with the authenticator it is given. The drawer
 * carries its random stream and counters from call to call, so its plans depend on the order of
 * the draws; compute_test works from its arguments and keeps nothing between calls.
 */
#include "vectors/test_case.h"

#include <algorithm>
#include <string>

#include "maa/mainloop.h"
#include "maa/prelude.h"
#include "maa/state.h"
#include "maa/trace.h"
#include "vectors/edge_flags.h"
#include "vectors/record_writer.h"

namespace vectors {

namespace {

constexpr std::size_t tag_faults = 5;  // the right tag and four wrong ones

// The authenticator when the main loop starts from X = Y0 and Y = X0.
Word swapped_x_y_mac(const Message& message)
{
    maa::State st;
    maa::DiscardTrace quiet;
    maa::open_message(st, message.j, message.k, quiet);
    std::swap(st.x, st.y);
    for (const Word m : message.blocks) maa::mainloop2(st, m);
    // Both are copied before either goes through the loop as one of the last two blocks.
    const Word s = st.s, t = st.t;
    maa::mainloop2(st, s);
    maa::mainloop2(st, t);
    return st.x ^ st.y;
}

// Exchanges two different bytes chosen by pick: the second lies 1 to 3 places after the first,
// modulo 4. With pick 5, first is 1 and second is (1 + 1 + 1) % 4 = 3, so 0x11223344 becomes
// 0x33221144. Equal bytes give z back unchanged, which compute_test has to catch.
Word with_bytes_swapped(Word z, Word pick)
{
    const unsigned first = pick % 4, second = (first + 1 + pick / 4 % 3) % 4;
    const Word a = (z >> (8 * first)) & 0xFFu, b = (z >> (8 * second)) & 0xFFu;
    z &= ~((0xFFu << (8 * first)) | (0xFFu << (8 * second)));
    return z | (a << (8 * second)) | (b << (8 * first));
}

}  // namespace

std::string group_type(std::span<const CaseKind> table, std::size_t place)
{
    if (is_kind_place(place)) {
        std::string name(table[place].name);
        std::replace(name.begin(), name.end(), ' ', '-');
        return name;
    }
    return place == tags_place ? "tags" : place == chain_place ? "chain" : "state";
}

std::string group_comment(std::span<const CaseKind> table, std::size_t place)
{
    if (is_kind_place(place)) return std::string(table[place].comment);
    if (place == state_place)
        return "sets of four tests, each sharing with the one before it J (and the message), K, or the key: "
               "a key schedule or authenticator cached on J, K, the key or the message answers one of them stale";
    if (place == tags_place)
        return "a tag to verify: valid when it is the message's authenticator, invalid otherwise (one bit "
               "flipped, two bytes swapped, X0 and Y0 swapped, the tag of a neighbouring message)";
    return std::to_string(chain_links) +
           " computations in a row, each key made from the one before: "
           "J of the next is Z, K of the next is J xor K, the same message; mac is the last Z";
}

Word chained_mac(Message message, std::size_t links, Authentication (*authenticate)(const Message&))
{
    Word z = 0;
    for (std::size_t i = 0; i < links; ++i) {
        z = authenticate(message).z;
        // Computed before j is overwritten, since the next K needs the old J.
        const Word k = message.j ^ message.k;
        message.j = z;
        message.k = k;
    }
    return z;
}

std::vector<std::size_t> group_places(const GenerateOptions& options)
{
    std::vector<std::size_t> places = kinds_taken(options.kinds, options.generator);
    places.push_back(tags_place);
    places.push_back(chain_place);
    places.push_back(state_place);
    return places;
}

std::size_t group_size(const GenerateOptions& options, std::size_t place)
{
    const std::size_t n = options.count;
    if (is_kind_place(place)) {
        // The kinds take turns: the first n mod K of the K kinds get one more.
        const std::vector<std::size_t> taken = kinds_taken(options.kinds, options.generator);
        const auto turn = static_cast<std::size_t>(std::find(taken.begin(), taken.end(), place) - taken.begin());
        // A kind that is not taken has no tests. This also returns before the divisions below when
        // no kind is taken at all.
        if (turn == taken.size()) return 0;
        return n / taken.size() + (turn < n % taken.size() ? 1 : 0);
    }
    // Rounded up to whole sets: 51 vectors give two sets, 0 give none. It stands before the format
    // test because both forms have this group.
    if (place == state_place) return state_set * ((n + 49) / 50);  // a set for each fifty vectors
    if (options.format != Format::json) return 0;                  // the record form: no tags or chains
    if (place == tags_place) return (n + 4) / 5;                   // a tag for each five vectors
    // One chain for each hundred vectors, rounded up: 101 give 2.
    return (n + 99) / 100;
}

GroupDrawer::GroupDrawer(const GenerateOptions& options, std::size_t place)
    : place_(place), size_(group_size(options, place)), random_(stream_of(options.seed, place)),
      min_blocks_(options.min_blocks), max_blocks_(options.max_blocks)
{
    if (is_kind_place(place)) {
        kinds_.emplace(options.seed, options.min_blocks, options.max_blocks, options.generator, options.kinds);
        if (options.generator != first_generator) {
            // From generator 2 on, each kind draws from its own stream: the
            // vectors of the others need not be drawn.
            const std::vector<std::size_t> taken = kinds_taken(options.kinds, options.generator);
            turn_ = static_cast<std::size_t>(std::find(taken.begin(), taken.end(), place) - taken.begin());
            turns_ = taken.size();
        }
    }
}

TestPlan GroupDrawer::next()
{
    TestPlan plan;
    plan.place = place_;
    plan.in_group = drawn_++;
    if (kinds_) {
        // Generator 1 draws every kind from one stream: the vectors before
        // this one are drawn too, in their order.
        if (turns_ != 0) {
            // The kinds alternate in the index, so with four kinds the one at turn 1 draws vectors
            // 1, 5, 9 and so on.
            DrawnVector drawn = kinds_->draw(turn_ + turns_ * plan.in_group);
            plan.message = std::move(drawn.message);
            return plan;
        }
        // Ends only when a vector of this place turns up, so the place must be among the kinds
        // taken.
        for (;;) {
            DrawnVector drawn = kinds_->draw(next_index_++);
            if (drawn.place != place_) continue;
            plan.message = std::move(drawn.message);
            return plan;
        }
    }
    if (place_ == state_place) {
        const std::size_t at = plan.in_group % state_set;
        // The whole set is drawn at its first test and kept in set_ for the others, so a drawer
        // copied in the middle of a set still carries the rest of it.
        if (at == 0) draw_state_set(random_, min_blocks_, max_blocks_, set_);
        static constexpr std::string_view shares[state_set] = {"", shared_j_flag, shared_k_flag, shared_key_flag};
        plan.message = set_[at];
        plan.shares = shares[at];
        return plan;
    }
    plan.message = draw_message(uniform_case, random_, min_blocks_, max_blocks_);
    if (place_ == tags_place) {
        plan.fault = plan.in_group % tag_faults;
        // Drawn for the right tag too, where it goes unused; skipping it there would shift every
        // later draw of the stream.
        plan.pick = random_.word();
    }
    return plan;
}

// Draws four whole messages, then replaces keys and blocks so that neighbours share what their
// flags say. The keys become (J1, K1), (J1, K2), (J2, K2), (J2, K2); the second test reuses the
// first one's blocks, and those drawn with second_key are dropped.
void draw_state_set(RandomSource& random, std::size_t min_blocks, std::size_t max_blocks, Message (&set)[state_set])
{
    const Message first = draw_message(uniform_case, random, min_blocks, max_blocks);
    const Message second_key = draw_message(uniform_case, random, min_blocks, max_blocks);
    Message third = draw_message(uniform_case, random, min_blocks, max_blocks);
    Message fourth = draw_message(uniform_case, random, min_blocks, max_blocks);
    // Each new word differs from the one it stands beside, or the test
    // would share more than its flag says.
    Word k2 = second_key.k == first.k ? ~first.k : second_key.k;
    // The complement differs in every bit, so it can never equal the word it replaces.
    Word j2 = second_key.j == first.j ? ~first.j : second_key.j;
    set[0] = first;
    set[1] = Message{first.j, k2, first.blocks};
    third.j = j2;
    third.k = k2;
    // back() needs at least one block, so the messages must not be drawn empty.
    if (third.blocks == first.blocks) third.blocks.back() ^= 1;
    set[2] = third;
    fourth.j = j2;
    fourth.k = k2;
    // Compared after third may have had its own last block changed.
    if (fourth.blocks == third.blocks) fourth.blocks.back() ^= 1;
    set[3] = fourth;
}

// The values are always those of the plan's message; the group decides the tag, flags and comment.
// Kind and state groups keep Z as the tag, chains take the last Z, and the tags group may swap in
// a wrong one.
TestCase compute_test(const TestPlan& plan, Authenticator authenticate, bool with_flags)
{
    TestCase t;
    t.tc_id = test_id(plan.place, plan.in_group);
    t.message = plan.message;
    t.values = authenticate(plan.message);
    if (with_flags) t.flags = edge_flags(plan.message);
    t.mac = t.values.z;
    const std::size_t n = plan.message.blocks.size();
    t.comment = std::to_string(n) + (n == 1 ? " block" : " blocks");
    if (is_kind_place(plan.place)) return t;
    if (plan.place == state_place) {
        if (!plan.shares.empty()) t.flags.emplace_back(plan.shares);
        static constexpr std::string_view said[state_set] = {
            ", the first of a set", ", J and the message of the test before", ", K of the test before",
            ", the key of the test before"};
        t.comment += said[plan.in_group % state_set];
        return t;
    }

    if (plan.place == chain_place) {
        t.links = chain_links;
        // values still describe the first link, while mac comes from the last.
        t.mac = chained_mac(plan.message, chain_links, authenticate);
        t.flags.emplace_back(chain_flag);
        t.comment += ", " + std::to_string(chain_links) + " links";
        return t;
    }
    const Word z = t.values.z;
    Word wrong = z;
    std::string_view flag;
    switch (plan.fault) {
    case 1:
        // The remainder keeps the shift within the word: pick 35 flips bit 3.
        wrong = z ^ (1u << (plan.pick % 32));
        flag = flipped_bit_flag;
        break;
    case 2:
        wrong = with_bytes_swapped(z, plan.pick);
        flag = swapped_bytes_flag;
        break;
    case 3:
        wrong = swapped_x_y_mac(plan.message);
        flag = swapped_x_y_flag;
        break;
    case 4: {
        Message neighbour = plan.message;
        // The last block plus one, wrapping to 0 from the largest word.
        ++neighbour.blocks.back();
        wrong = authenticate(neighbour).z;
        flag = neighbour_tag_flag;
        break;
    }
    default: break;
    }
    if (plan.fault != 0 && wrong == z) {
        // Two equal bytes swapped, or a tag that happens to be the same:
        // one bit flipped instead.
        wrong = z ^ (1u << (plan.pick % 32));
        // The flag is replaced along with the tag, so it names the change really made.
        flag = flipped_bit_flag;
    }
    t.mac = wrong;
    t.valid = plan.fault == 0;
    if (!flag.empty()) t.flags.emplace_back(flag);
    t.comment += t.valid ? ", the right tag" : ", a wrong tag";
    return t;
}

}  // namespace vectors
