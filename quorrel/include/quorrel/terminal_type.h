// Whether the terminal that TERM names can take the screen codes quorrel
// sends (clear the screen, text in its normal mode), decided from TERM and
// the terminal's entry in the terminfo database, read directly (no library
// beyond the standard one and POSIX).
#pragma once

#include <optional>
#include <string_view>

namespace quorrel {

// Where the terminfo database is looked up, as the system's own tools
// look: $TERMINFO, ~/.terminfo, each folder of $TERMINFO_DIRS (an empty
// one standing for the system's folders), then /etc/terminfo, /lib/terminfo
// and /usr/share/terminfo.
struct TerminfoPlaces {
    const char* terminfo = nullptr;       // $TERMINFO
    const char* home = nullptr;           // $HOME
    const char* terminfo_dirs = nullptr;  // $TERMINFO_DIRS
};

// The places of this process's environment.
TerminfoPlaces terminfo_places_of_environment();

// False for no TERM, an empty one, "dumb", a name that cannot be a terminal
// type (with a '/'), a type that has no entry, and one whose entry has no
// clear-screen capability; true otherwise.
bool takes_screen_codes(const char* term, const TerminfoPlaces& places);

// Whether a compiled terminfo entry (either of its two formats) has a
// clear-screen string; nothing when the bytes are no such entry.
std::optional<bool> entry_has_clear_screen(std::string_view entry);

}  // namespace quorrel
