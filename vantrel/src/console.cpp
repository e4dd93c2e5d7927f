#include "vantrel/console.h"

namespace vantrel {

std::int64_t Console::read_number(NumberFormat format, std::string_view prompt)
{
    print(prompt);
    for (;;) {
        const ScanResult r = scan_number(std::string_view(line_).substr(pos_), format);
        switch (r.outcome) {
        case ScanOutcome::number:
            pos_ += r.end;
            return r.value;
        case ScanOutcome::need_line: {
            std::optional<std::string> line = next_line();
            if (!line) end_of_input();
            line_ = std::move(*line);
            pos_ = 0;
            break;
        }
        case ScanOutcome::bad:
            // The rest of the offending line is dropped; the read starts over.
            line_.clear();
            pos_ = 0;
            print(expectation(format));
            print(prompt);
            break;
        }
    }
}

char Console::read_key()
{
    const std::optional<char> key = next_key();
    if (!key) end_of_input();
    return *key;
}

void Console::end_of_input() { throw ProgramEnd{ExitStatus::end_of_input}; }

maa::Word Console::read_hex32(std::string_view prompt)
{
    return static_cast<maa::Word>(read_number(NumberFormat::hex_word, prompt));
}

std::uint16_t Console::read_hex16(std::string_view prompt)
{
    return static_cast<std::uint16_t>(read_number(NumberFormat::hex16, prompt));
}

std::int16_t Console::read_dec16(std::string_view prompt)
{
    return static_cast<std::int16_t>(read_number(NumberFormat::dec16, prompt));
}

}  // namespace vantrel
