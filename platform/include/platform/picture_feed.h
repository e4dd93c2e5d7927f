// Where a program's dialogues report each prelude and main-loop step they
// perform, with the values it computed, for the picture beside the web
// page's terminal. The native programs have no feed, and nothing of their
// screens or their work changes; in the web build the feed sends each
// report to the page as a message.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string_view>

namespace platform {

// One main-loop step: the inputs X, Y, V, W, M, A, B, C, D in that order,
// and the results of its twelve operations in order.
struct StepWords {
    std::array<std::uint32_t, 9> inputs{};
    std::array<std::uint32_t, 12> results{};
};

// One prelude. typed: J1, K1 and P were taken as typed (test 2); j and k
// are then those typed words.
struct PreludeWords {
    bool typed = false;
    std::uint32_t j = 0, k = 0, j1 = 0, k1 = 0, p = 0, q = 0;
    // Powers by exponent: of J1 2, 4, 6, 8; of K1 2, 4, 5, 7, 9.
    std::array<std::uint32_t, 10> j1_mul1{}, j1_mul2{}, k1_mul1{}, k1_mul2{};
    std::uint32_t h0 = 0, h4 = 0, h5 = 0, h6 = 0, h7 = 0, h8 = 0, h9 = 0;
    std::uint32_t x0 = 0, y0 = 0, pat_x0y0 = 0, v0 = 0, w = 0, pat_v0w = 0, s = 0, t = 0, pat_st = 0;
};

class PictureFeed {
public:
    virtual ~PictureFeed() = default;
    // test: the menu choice (2 to 5) that performed it.
    virtual void prelude(int test, const PreludeWords& words) = 0;
    // block: 1, 2, ... the message's blocks; test 3's one step is block 1.
    virtual void step(int test, int block, const StepWords& words) = 0;
    // The coda's step on S or on T (on = 'S' or 'T').
    virtual void coda_step(int test, char on, const StepWords& words) = 0;
    // Z = X xor Y, formed after the last step.
    virtual void z(int test, std::uint32_t z) = 0;
};

// Sends each report through `send` as a message of kind "prelude", "step"
// or "z" whose body is JSON: words as eight hexadecimal digits, a step's
// block as "1", "2", ... or "S", "T".
class PageMessageFeed final : public PictureFeed {
public:
    using Send = std::function<void(std::string_view kind, std::string_view json)>;
    explicit PageMessageFeed(Send send) : send_(std::move(send)) {}

    // A new run of the program: the message "start", so that the picture
    // begins a new session.
    void start();

    void prelude(int test, const PreludeWords& words) override;
    void step(int test, int block, const StepWords& words) override;
    void coda_step(int test, char on, const StepWords& words) override;
    void z(int test, std::uint32_t z) override;

private:
    void send_step(int test, std::string_view block, const StepWords& words);
    Send send_;
};

}  // namespace platform
