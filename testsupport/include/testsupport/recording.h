// Recording the screens that the tests compare with, from the current build
// (tools/record): each program has a small recorder that gives this the
// screen of one scripted session.
#pragma once

#include <filesystem>
#include <functional>
#include <string>

namespace testsupport {

// The screen of a session: `input` is what is typed; `stem` is the session's
// path without extension, where other files of the session are found
// (vantrel's NAME.clock, say).
using ScreenOf = std::function<std::string(const std::string& input, const std::filesystem::path& stem)>;

// The recorder's main: for every file named on the command line, NAME.in
// (a transcript) gets NAME.out and NAME.txt (an example) NAME.screen. A
// screen is written only when it differs from what is there, and each file
// written is named on standard output. Returns the exit status: 0; 2 when
// a file of another kind was named (it is left alone); 3 when a screen could
// not be written.
int record_screens(int argc, const char* const* argv, const ScreenOf& screen_of);

}  // namespace testsupport
