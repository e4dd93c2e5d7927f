// vantrel on a pseudo-terminal with keys typed ahead: a paste (or a tool
// that types, as tmux's send-keys or an expect script) written to the
// terminal at once. The keys are taken in the order typed, a key read taking
// one key and leaving the rest; the screen is that of the same keys typed
// one by one, the values those of the same bytes piped in. Lines typed by
// hand keep the terminal's line editing.
#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <regex>
#include <string>
#include <vector>

#include <sys/wait.h>

#include "testsupport/run_program.h"
#include "vantrel/test/terminal_operator.h"

namespace {

using vantrel_test::Operator;

// Every value the program shows ("X= 4EB9BEDE", "Z= CE6C9930"), in order.
std::vector<std::string> values_shown(const std::string& screen)
{
    const std::regex value("[A-Za-z0-9]+= *[0-9A-F]+");
    std::vector<std::string> values;
    for (auto it = std::sregex_iterator(screen.begin(), screen.end(), value); it != std::sregex_iterator(); ++it)
        values.push_back(it->str());
    return values;
}

// The keys as a script gives them: each Enter a line end.
std::string piped(std::string keys)
{
    for (char& c : keys)
        if (c == '\r') c = '\n';
    return keys;
}

// The screen and exit status of a session that has ended.
struct Ended {
    std::string screen;
    int status = -1;
};

Ended ended(Operator& op)
{
    const std::optional<int> status = op.s.wait_status();
    EXPECT_TRUE(status.has_value()) << "the program waits:\n" << op.s.output();
    return {op.s.output(), status && WIFEXITED(*status) ? WEXITSTATUS(*status) : -1};
}

struct Paste {
    const char* what;
    const char* keys;
};

void PrintTo(const Paste& paste, std::ostream* out) { *out << paste.what; }

const Paste pastes[] = {
    {"test 4 with the coda", "\r4\r1 2 3\r1\r\r6\r"},
    {"test 1", "\r1\r12345678 9ABCDEF0\r\r6\r"},
    {"test 5 shown block by block, a key that sends a sequence", "\x1b[A\r5\r1234567 89ABCDEF 5 2\r1\r\r\r6\r"},
    {"test 3 on typed operands, bad text", "\r3\r1x\r1 2 3 4 5 6 7 8 9\r\r6\r"},
};

class PastedAtTheFirstKey : public testing::TestWithParam<Paste> {};

TEST_P(PastedAtTheFirstKey, GivesTheScreenOfTheKeysTypedOneByOne)
{
    const Paste& paste = GetParam();
    Operator pasting;
    ASSERT_TRUE(pasting.await()) << "the session starts with a key read";
    pasting.s.type(paste.keys);
    const Ended pasted = ended(pasting);

    Operator typing;
    typing.type_one_by_one(paste.keys);
    const Ended typed = ended(typing);

    const testsupport::ProgramRun script = testsupport::run_program(VANTREL_PATH, {.input = piped(paste.keys)});

    EXPECT_EQ(pasted.status, 0);
    EXPECT_EQ(typed.status, 0);
    EXPECT_EQ(pasted.screen, typed.screen);
    EXPECT_NE(values_shown(pasted.screen), std::vector<std::string>{});
    EXPECT_EQ(values_shown(pasted.screen), values_shown(script.out));
    EXPECT_TRUE(testsupport::same_settings(pasting.s.attributes(), testsupport::fresh_settings()));
}

INSTANTIATE_TEST_SUITE_P(Sessions, PastedAtTheFirstKey, testing::ValuesIn(pastes),
                         [](const testing::TestParamInfo<Paste>& param) {
                             return testsupport::test_name(param.param.what);
                         });

// Pastes that hold the terminal's editing keys, as its settings name them:
// `E` erase, `K` kill, `W` word erase, `D` end of file; other bytes as they
// are. Ctrl-D ends a paste: what follows it would never reach the program.
struct EditingPaste {
    const char* what;
    const char* keys;
};

void PrintTo(const EditingPaste& paste, std::ostream* out) { *out << paste.what; }

const EditingPaste editing_pastes[] = {
    {"Backspace in the menu's choice", "\r1E4\r1 2 3\r1\r\r6\r"},
    {"Backspace on an empty line, then a choice", "\rEE1\r12345678 9ABCDEF0\r\r6\r"},
    {"Ctrl-U and Ctrl-W in the operands", "\r1\r99 K12345678 1111W9ABCDEF0\r\r6\r"},
    {"Ctrl-H is a character of the line, not Backspace", "\r3\r1\bE\b\r1 2 3 4 5 6 7 8 9\r\r6\r"},
    {"Ctrl-D in the middle of a line hands the start over", "\r1D\r12345678 9ABCDEF0\r\r6\r"},
    {"Ctrl-D on an empty line ends the input", "\r1\r12345678 9ABCDEF0\r\rD"},
};

// The keys with the terminal's own editing characters in place of E, K, W, D.
std::string with_editing_keys(const char* keys, const termios& t)
{
    std::string out;
    for (const char* c = keys; *c != '\0'; ++c) {
        switch (*c) {
        case 'E': out += static_cast<char>(t.c_cc[VERASE]); break;
        case 'K': out += static_cast<char>(t.c_cc[VKILL]); break;
        case 'W': out += static_cast<char>(t.c_cc[VWERASE]); break;
        case 'D': out += static_cast<char>(t.c_cc[VEOF]); break;
        default: out += *c;
        }
    }
    return out;
}

class EditingKeysPastedAtTheFirstKey : public testing::TestWithParam<EditingPaste> {};

TEST_P(EditingKeysPastedAtTheFirstKey, MeanWhatTheyMeanTypedOneByOne)
{
    const std::string keys = with_editing_keys(GetParam().keys, testsupport::fresh_settings());
    Operator pasting;
    ASSERT_TRUE(pasting.await()) << "the session starts with a key read";
    pasting.s.type(keys);
    const Ended pasted = ended(pasting);

    Operator typing;
    typing.type_one_by_one(keys);
    const Ended typed = ended(typing);

    EXPECT_EQ(pasted.status, typed.status);
    EXPECT_EQ(pasted.screen, typed.screen);
    EXPECT_NE(values_shown(typed.screen), std::vector<std::string>{});
    EXPECT_TRUE(testsupport::same_settings(pasting.s.attributes(), testsupport::fresh_settings()));
}

INSTANTIATE_TEST_SUITE_P(Sessions, EditingKeysPastedAtTheFirstKey, testing::ValuesIn(editing_pastes),
                         [](const testing::TestParamInfo<EditingPaste>& param) {
                             return testsupport::test_name(param.param.what);
                         });

TEST(TypedAheadOnATerminal, APasteAtALineReadGivesThePipedValues)
{
    // The terminal echoes what comes in at a line read, the keys among it
    // too: only the values are compared.
    for (const Paste& paste : pastes) {
        SCOPED_TRACE(paste.what);
        Operator op;
        const std::string keys = paste.keys;
        const std::size_t first = vantrel_test::first_key_length(keys);
        op.key(keys.substr(0, first));
        EXPECT_FALSE(op.await()) << "the menu reads a line";
        op.s.type(keys.substr(first));
        const Ended pasted = ended(op);
        const testsupport::ProgramRun script = testsupport::run_program(VANTREL_PATH, {.input = piped(paste.keys)});
        EXPECT_EQ(pasted.status, 0);
        EXPECT_EQ(values_shown(pasted.screen), values_shown(script.out));
    }
}

TEST(TypedAheadOnATerminal, LinesTypedByHandKeepTheTerminalsLineEditing)
{
    Operator op;
    op.key("\r");
    // Backspace and Ctrl-U, as the terminal's settings name them.
    const termios settings = op.s.attributes();
    const std::string erase(1, static_cast<char>(settings.c_cc[VERASE]));
    const std::string kill(1, static_cast<char>(settings.c_cc[VKILL]));
    op.line("5" + kill + "1");  // choice 1
    op.line("1234567x" + erase + "8 9ABCDEF0");
    op.key("\r");
    op.line("6");
    const Ended typed = ended(op);
    EXPECT_EQ(typed.status, 0);
    const testsupport::ProgramRun script =
        testsupport::run_program(VANTREL_PATH, {.input = "\n1\n12345678 9ABCDEF0\n\n6\n"});
    EXPECT_EQ(values_shown(typed.screen), values_shown(script.out));
    EXPECT_EQ(typed.screen.find("Expected"), std::string::npos) << typed.screen;
}

}  // namespace
