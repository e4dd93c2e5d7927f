// The editing characters of a fresh pseudo-terminal, as the tests of the
// line editing take them: Backspace is DEL, Ctrl-U kill, Ctrl-W word erase,
// Ctrl-D end of file, and every echo flag of a line editor on.
#pragma once

#include "vantrel/line_editing.h"

namespace vantrel_test {

inline vantrel::LineKeys terminal_defaults()
{
    vantrel::LineKeys keys;
    keys.erase = 0x7f;
    keys.kill = 0x15;
    keys.word_erase = 0x17;
    keys.end_of_file = 0x04;
    keys.echo_erase = keys.echo_kill = keys.echo_kill_erase = keys.echo_control = true;
    return keys;
}

}  // namespace vantrel_test
