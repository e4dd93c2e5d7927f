// A clock of whole seconds that reads out a script: each segment gives a
// second and how many successive reads show it. Reading past the script is
// a test error.
#pragma once

#include <cstdint>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "vantrel/timing.h"

class ScriptedClock final : public vantrel::SecondsClock {
public:
    struct Segment {
        std::uint32_t second;
        std::uint64_t reads;
    };

    explicit ScriptedClock(std::vector<Segment> script) : script_(std::move(script)) {}

    // One segment a line, "SECOND READS"; '#' starts a comment line.
    static ScriptedClock from_text(const std::string& text)
    {
        std::vector<Segment> script;
        std::istringstream in(text);
        std::string line;
        while (std::getline(in, line)) {
            if (line.empty() || line[0] == '#') continue;
            std::istringstream fields(line);
            Segment s{};
            if (!(fields >> s.second >> s.reads)) throw std::runtime_error("bad clock line: " + line);
            script.push_back(s);
        }
        return ScriptedClock(std::move(script));
    }

    std::uint32_t now() override
    {
        while (next_ < script_.size() && used_ == script_[next_].reads) {
            ++next_;
            used_ = 0;
        }
        if (next_ == script_.size()) throw std::logic_error("the clock script is used up");
        ++used_;
        ++reads_;
        return script_[next_].second;
    }

    std::uint64_t reads() const { return reads_; }

    bool used_up() const
    {
        std::size_t n = next_;
        std::uint64_t used = used_;
        while (n < script_.size() && used == script_[n].reads) {
            ++n;
            used = 0;
        }
        return n == script_.size();
    }

private:
    std::vector<Segment> script_;
    std::size_t next_ = 0;
    std::uint64_t used_ = 0;
    std::uint64_t reads_ = 0;
};

// A clock that must not be read: for dialogues that time nothing.
class UnusedClock final : public vantrel::SecondsClock {
public:
    std::uint32_t now() override { throw std::logic_error("the clock was read"); }
};
