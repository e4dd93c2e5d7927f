// A trace sink that keeps everything printed, prompts included, and
// answers reads from a list (0 once the list is used up).
#pragma once

#include <cstdint>
#include <deque>
#include <string>
#include <string_view>

#include "maa/trace.h"

namespace maa_test {

struct RecordingTrace final : maa::TraceSink {
    std::string text;
    std::deque<std::uint16_t> answers;

    void print(std::string_view s) override { text += s; }
    std::uint16_t read_hex16(std::string_view prompt) override
    {
        text += prompt;
        const std::uint16_t value = answers.empty() ? 0 : answers.front();
        if (!answers.empty()) answers.pop_front();
        return value;
    }
};

}  // namespace maa_test
