// Where a program's dialogues report each prelude and main-loop step they
// perform, with the values it computed, for the picture beside the web
// page's terminal. The native programs have no feed, and nothing of their
// screens or their work changes; in the web build the feed sends each
// report to the page as a message.
#pragma once

#include <cstdint>
#include <functional>
#include <string_view>

#include "page_protocol/named_words.h"

namespace page_protocol {

// One step of a loop: the words it starts from and the words it makes, each
// by name, the latter with the inner words of those made in several steps.
struct StepWords {
    NamedWords inputs;
    NamedWords results;
};

// One key schedule: its words by name. typed: its first words were taken
// as typed, not derived.
struct PreludeWords {
    bool typed = false;
    NamedWords words;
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
    // The value of that name (in the table of the values) is on the line
    // the program is printing now, everything before it already written:
    // the next report that holds the value was printed there.
    virtual void printed(std::string_view name) = 0;
};

// Sends each report through `send` as a message of kind "prelude", "step"
// or "z" whose body is JSON: every named value as its text, under "inputs"
// and "results" (a step) or "words" (a prelude), and the inner words of a
// value under "inner" by its name; a step's block as "1", "2", ... or "S",
// "T". A printed line is the message "line", {"name": NAME}, sent between
// the program's output before and after it, so that the page marks the row
// its terminal has reached.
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
    void printed(std::string_view name) override;

private:
    void send_step(int test, std::string_view block, const StepWords& words);
    Send send_;
};

}  // namespace page_protocol
