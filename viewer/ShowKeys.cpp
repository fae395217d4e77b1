/*
 * Looks a key up in a fixed table and gives the action bound to it, or NextPicture when no entry
 * matches.
 */
#include "viewer/ShowKeys.h"

namespace {

struct KeyBinding {
    PcKey Key;
    ShowAction Action;
};

constexpr unsigned char CtrlC = 0x03, Backspace = 0x08, Esc = 0x1B;

// An extended key has code 0 and is known by its scan code; a plain key is the reverse, with scan
// 0.
constexpr PcKey Extended(unsigned char scan) {
    return PcKey{0, scan};
}
constexpr PcKey Plain(unsigned char code) {
    return PcKey{code, 0};
}

// Right, Down, PgDn, Space and Enter move on as any other key does.
constexpr KeyBinding Bindings[] = {
    {Extended(ScanLeft), ShowAction::PreviousPicture},
    {Extended(ScanUp), ShowAction::PreviousPicture},
    {Extended(ScanPgUp), ShowAction::PreviousPicture},
    {Plain(Backspace), ShowAction::PreviousPicture},
    {Extended(ScanHome), ShowAction::FirstPicture},
    {Extended(ScanEnd), ShowAction::LastPicture},
    {Plain('p'), ShowAction::PauseOrResume},
    {Plain('P'), ShowAction::PauseOrResume},
    {Plain('i'), ShowAction::ToggleInformation},
    {Plain('I'), ShowAction::ToggleInformation},
    {Plain(Esc), ShowAction::EndShow},
    {Plain('q'), ShowAction::EndShow},
    {Plain('Q'), ShowAction::EndShow},
    {Plain(CtrlC), ShowAction::Interrupt},
};

} // namespace

ShowAction ActionOfKey(const PcKey& key) {
    // Both halves must match, which keeps a character apart from an extended key whose scan code
    // has the same value. Case counts too, so each letter is bound twice.
    for (const KeyBinding& binding : Bindings)
        if (binding.Key.Code == key.Code && binding.Key.Scan == key.Scan)
            return binding.Action;
    return ShowAction::NextPicture;
}
