// Whether a terminal takes the screen codes: from TERM and the terminal's
// compiled terminfo entry, in either format, wherever it is filed.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "quorrel/terminal_type.h"
#include "quorrel/test/terminfo_entry.h"

namespace {

using quorrel::entry_has_clear_screen;
using namespace quorrel_test;

// Feeds entry bytes straight to the parser, with no folder or TERM involved; the tests after it go
// through the file lookup that leads to such bytes. Three answers are kept apart: true and false
// for a readable entry with or without the string, nullopt for bytes that are no entry at all.
TEST(TerminalType, AnEntryHasAClearScreenStringOrNot)
{
    // The base entry for the broken ones below, which are cut or patched by byte position. The
    // header takes 12 bytes, the string count sits at bytes 8 and 9, so FF FF there reads as -1.
    // Clear-screen is the sixth string, hence a count of 5 lacks it. The string table is 8 bytes
    // long: offset 7 is its last byte, 8 is past it, and dropping 10 bytes removes the table and
    // the sixth offset.
    const std::string with_clear = terminfo_entry(EntryFormat::legacy, 6, 0);
    const struct {
        const char* what;
        std::string entry;
        std::optional<bool> has_clear;
    } cases[] = {
        {"clear, two-byte numbers", with_clear, true},
        {"clear, four-byte numbers", terminfo_entry(EntryFormat::extended, 6, 0), true},
        {"clear, names of even length", terminfo_entry(EntryFormat::legacy, 6, 0, "tests"), true},
        {"clear, names of odd length", terminfo_entry(EntryFormat::extended, 30, 0, "test"), true},
        {"clear at the table's last byte", terminfo_entry(EntryFormat::legacy, 6, 7), true},
        {"clear lacking", terminfo_entry(EntryFormat::legacy, 30, no_string), false},
        {"clear cancelled", terminfo_entry(EntryFormat::extended, 30, cancelled), false},
        {"clear past the table", terminfo_entry(EntryFormat::legacy, 6, 8), false},
        {"only five strings", terminfo_entry(EntryFormat::legacy, 5, 0), false},
        {"no bytes", "", std::nullopt},
        {"the header alone", with_clear.substr(0, 12), std::nullopt},
        {"cut among the string offsets", with_clear.substr(0, with_clear.size() - 10), std::nullopt},
        {"another magic number", "\x1b\x01" + with_clear.substr(2), std::nullopt},
        {"a negative count", with_clear.substr(0, 8) + "\xff\xff" + with_clear.substr(10), std::nullopt},
    };
    for (const auto& c : cases) EXPECT_EQ(entry_has_clear_screen(c.entry), c.has_clear) << c.what;
}

TEST(TerminalType, ScreenCodesGoToATerminalWhoseEntryClearsTheScreen)
{
    const TerminfoFolder folder;
    folder.add("w", "withclear", terminfo_entry(EntryFormat::legacy, 6, 0));
    folder.add("n", "noclear", terminfo_entry(EntryFormat::extended, 30, no_string));
    // 68 is the hexadecimal code of "h", the other way a terminfo folder names the subfolder for a
    // first letter.
    folder.add("68", "hexfiled", terminfo_entry(EntryFormat::extended, 6, 0));
    folder.add("g", "garbage", "not an entry");
    // The list starts with a folder that does not exist and an empty item, so the search has to go
    // on past both to reach the entries.
    const std::string terminfo = folder.path(), dirs = "/nonexistent::" + folder.path();
    // These hold bare pointers into the strings above, which must outlive them.
    const quorrel::TerminfoPlaces in_terminfo{terminfo.c_str()}, in_dirs{nullptr, nullptr, dirs.c_str()};
    const struct {
        const char* term;  // null: TERM unset
        bool takes;
    } cases[] = {
        {nullptr, false},
        {"", false},
        {"dumb", false},
        {"withclear", true},
        {"noclear", false},
        {"hexfiled", true},
        {"garbage", false},
        {"no-such-terminal", false},
        {"../w/withclear", false},
        {"w/withclear", false},
        {".", false},
    };
    // "../w/withclear" filed under "." would lead back to the real withclear entry, so it is the
    // name itself that has to be refused.
    for (const auto& c : cases) {
        const char* shown = c.term ? c.term : "(unset)";
        EXPECT_EQ(quorrel::takes_screen_codes(c.term, in_terminfo), c.takes) << shown << " in $TERMINFO";
        EXPECT_EQ(quorrel::takes_screen_codes(c.term, in_dirs), c.takes) << shown << " in $TERMINFO_DIRS";
    }
    // The entries of $HOME/.terminfo.
    const TerminfoFolder home("quorrel_home");
    home.add(".terminfo/w", "withclear", terminfo_entry(EntryFormat::legacy, 6, 0));
    const std::string home_path = home.path();
    EXPECT_TRUE(quorrel::takes_screen_codes("withclear", {nullptr, home_path.c_str()}));
    // The same type without a home folder is not found, so the yes above came from
    // $HOME/.terminfo.
    EXPECT_FALSE(quorrel::takes_screen_codes("withclear", {}));
}

TEST(TerminalType, TheSystemsOwnEntries)
{
    // From the database every Debian system has (ncurses-base).
    const quorrel::TerminfoPlaces system_only{};
    EXPECT_TRUE(quorrel::takes_screen_codes("xterm", system_only));
    EXPECT_TRUE(quorrel::takes_screen_codes("vt100", system_only));
    EXPECT_FALSE(quorrel::takes_screen_codes("dumb", system_only));
}

}  // namespace
