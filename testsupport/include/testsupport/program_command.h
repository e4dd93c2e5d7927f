// The command line that starts a program. Where the tests run a build for
// another machine under an emulator (qemu-user, without the system's binfmt
// handlers), a program built for that machine is started under the emulator
// too; the host's own programs (/bin/cat, /bin/sh) run as they are.
#pragma once

#include <string>
#include <vector>

namespace testsupport {

// The emulator's command and its options where the program needs them, then
// `path` and `args`.
std::vector<std::string> program_command(const std::string& path, const std::vector<std::string>& args = {});

// The same command as words of a shell script, each quoted.
std::string shell_command(const std::string& path);

// Whether the tests run under an emulator.
bool under_emulator();

// Execs the command (in a child, after fork); returns only if that failed.
void exec_command(const std::vector<std::string>& command);

}  // namespace testsupport
