#include "testsupport/program_command.h"

#include <fstream>

#include <unistd.h>

namespace testsupport {

namespace {

// The emulator's words as the build gives them, parted by '|'; empty for a
// native build.
#ifdef MAA_TEST_EMULATOR
constexpr const char* emulator = MAA_TEST_EMULATOR;
#else
constexpr const char* emulator = "";
#endif

// The part of an ELF header that names the machine: its class and byte
// order (bytes 4 and 5) and its machine (bytes 18 and 19); empty for a file
// that is no ELF program (a script).
std::string machine_of(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    char header[20] = {};
    if (!in.read(header, sizeof header) || std::string(header, 4) != "\x7f"
                                                                     "ELF")
        return {};
    return {header[4], header[5], header[18], header[19]};
}

std::vector<std::string> emulator_words()
{
    std::vector<std::string> words;
    std::string word;
    for (const char* c = emulator; *c != '\0'; ++c) {
        if (*c != '|') {
            word += *c;
        } else if (!word.empty()) {
            words.push_back(word);
            word.clear();
        }
    }
    if (!word.empty()) words.push_back(word);
    return words;
}

std::string quoted(const std::string& word)
{
    std::string out = "'";
    for (const char c : word) {
        if (c == '\'') out += "'\\''";
        else out += c;
    }
    out += '\'';
    return out;
}

}  // namespace

bool under_emulator() { return *emulator != '\0'; }

std::vector<std::string> program_command(const std::string& path, const std::vector<std::string>& args)
{
    std::vector<std::string> command;
    // The emulator shows the tests their own program as /proc/self/exe.
    if (under_emulator() && machine_of(path) == machine_of("/proc/self/exe")) command = emulator_words();
    command.push_back(path);
    command.insert(command.end(), args.begin(), args.end());
    return command;
}

std::string shell_command(const std::string& path)
{
    std::string line;
    for (const std::string& word : program_command(path)) {
        if (!line.empty()) line += ' ';
        line += quoted(word);
    }
    return line;
}

void exec_command(const std::vector<std::string>& command)
{
    std::vector<char*> argv;
    for (const std::string& word : command) argv.push_back(const_cast<char*>(word.c_str()));
    argv.push_back(nullptr);
    execv(argv[0], argv.data());
}

}  // namespace testsupport
