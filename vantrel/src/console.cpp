/*
 * Turns the dialogues' prompts into numbers and keys, over a side that does the actual reading and
 * writing. Numbers are scanned from a held line, and another is read only when that one has
 * nothing usable left. A failed read or write, or the end of the input, leaves as a thrown
 * ProgramEnd.
 */
#include "vantrel/console.h"

#include <optional>

namespace vantrel {

void Console::print(std::string_view text)
{
    side_.write(text);
    check_output();
}

void Console::flush()
{
    side_.flush();
    check_output();
}

void Console::mark(std::string_view name)
{
    if (!marked_) return;
    flush();
    marked_(name);
}

void Console::check_output()
{
    if (const std::error_code error = side_.write_failure())
        throw ProgramEnd{ExitStatus::io_error, IoFault::write, error};
}

void Console::input_ended()
{
    // Taken before the flush, which may itself throw: a failed write then ends the program in
    // place of the read's outcome.
    const std::error_code error = side_.read_failure();
    flush();
    if (error) throw ProgramEnd{ExitStatus::io_error, IoFault::read, error};
    throw ProgramEnd{ExitStatus::end_of_input};
}

void Console::take_line()
{
    flush();
    std::optional<std::string> line = side_.read_line();
    if (!line) input_ended();
    if (settings_.echo_lines) {
        print(*line);
        print("\n");
    }
    line_ = std::move(*line);
    pos_ = 0;
}

std::int64_t Console::read_number(NumberFormat format, std::string_view prompt)
{
    print(prompt);
    for (;;) {
        // Text after a number stays for the next call: of "12345678 9ABCDEF0" the first call
        // leaves pos_ at 8, and the second takes 9ABCDEF0 without reading a line.
        const ScanResult r = scan_number(std::string_view(line_).substr(pos_), format);
        switch (r.outcome) {
        case ScanOutcome::number: pos_ += r.end; return r.value;
        case ScanOutcome::need_line:
            release_line();  // only blanks are left of it
            take_line();
            break;
        case ScanOutcome::bad:
            // The rest of the offending line is dropped; the read starts over.
            release_line();
            print(expectation(format));
            print(prompt);
            break;
        }
    }
}

void Console::release_line()
{
    std::string().swap(line_);  // its memory too, before a next long line comes
    pos_ = 0;
}

// Leaves line_ alone, so numbers left over on it still answer the next number prompt.
char Console::read_key()
{
    const std::optional<char> key = side_.read_key();
    if (!key) input_ended();
    return *key;
}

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
