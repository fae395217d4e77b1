/*
 * Runs a table of keys through ActionOfKey and compares the action each one gives. A key is a
 * character code and a scan code, and the two builders leave one of them zero, so the same number
 * can stand in either place and mean different keys.
 */
#include "viewer/ShowKeys.h"

#include <gtest/gtest.h>

namespace {

struct KeyCase {
    const char* Name;
    PcKey Key;
    ShowAction Action;
};

// The character code is zero, so only the scan code tells the key. Extended(0) leaves both zero,
// which is the table's unknown sequence.
constexpr PcKey Extended(unsigned char scan) {
    return PcKey{0, scan};
}
constexpr PcKey Plain(unsigned char code) {
    return PcKey{code, 0};
}

const KeyCase Cases[] = {
    {"Right", Extended(ScanRight), ShowAction::NextPicture},
    {"Down", Extended(ScanDown), ShowAction::NextPicture},
    {"PgDn", Extended(ScanPgDn), ShowAction::NextPicture},
    {"Space", Plain(' '), ShowAction::NextPicture},
    {"Enter", Plain('\r'), ShowAction::NextPicture},
    {"a letter", Plain('x'), ShowAction::NextPicture},
    {"a function key", Extended(ScanF1), ShowAction::NextPicture},
    {"an unknown sequence", Extended(0), ShowAction::NextPicture},
    {"Left", Extended(ScanLeft), ShowAction::PreviousPicture},
    {"Up", Extended(ScanUp), ShowAction::PreviousPicture},
    {"PgUp", Extended(ScanPgUp), ShowAction::PreviousPicture},
    {"Backspace", Plain(0x08), ShowAction::PreviousPicture},
    {"Home", Extended(ScanHome), ShowAction::FirstPicture},
    {"End", Extended(ScanEnd), ShowAction::LastPicture},
    {"p", Plain('p'), ShowAction::PauseOrResume},
    {"P", Plain('P'), ShowAction::PauseOrResume},
    {"i", Plain('i'), ShowAction::ToggleInformation},
    {"I", Plain('I'), ShowAction::ToggleInformation},
    {"Esc", Plain(0x1B), ShowAction::EndShow},
    {"q", Plain('q'), ShowAction::EndShow},
    {"Q", Plain('Q'), ShowAction::EndShow},
    {"Ctrl+C", Plain(0x03), ShowAction::Interrupt},
    // A plain character that equals an extended key's scan code is no such key.
    {"H, the scan code of Up", Plain(ScanUp), ShowAction::NextPicture},
};

TEST(ShowKeys, EachKeyDoesWhatTheShowSays) {
    // EXPECT_EQ lets the loop go on after a mismatch, so one run reports every wrong row by its
    // name.
    for (const KeyCase& c : Cases)
        EXPECT_EQ(ActionOfKey(c.Key), c.Action) << c.Name;
}

} // namespace
