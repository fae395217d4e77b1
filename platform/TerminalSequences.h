// The control sequences the programs send to a terminal, named, in one place.
#pragma once

#include <string>

namespace Sequence {

// SGR parameters start with a reset so that nothing of an earlier colour or blink survives.
inline const char* const ResetAttributes = "\x1b[0m";
inline const char* const ClearScreen = "\x1b[2J";
inline const char* const CursorHome = "\x1b[H";
inline const char* const HideCursor = "\x1b[?25l";
inline const char* const ShowCursor = "\x1b[?25h";
// The alternate screen keeps what the window showed before.
inline const char* const EnterAlternateScreen = "\x1b[?1049h";
inline const char* const LeaveAlternateScreen = "\x1b[?1049l";
// kitty graphics: forget every picture sent.
inline const char* const KittyDeleteImages = "\x1b_Ga=d\x1b\\";

// 0-based row and column.
inline std::string CursorTo(int row, int column) {
    return "\x1b[" + std::to_string(row + 1) + ";" + std::to_string(column + 1) + "H";
}

// "\x1b[0;p1;p2m" from the parameters after the reset, e.g. ";5;97;41".
inline std::string Attributes(const std::string& parameters) {
    return "\x1b[0" + parameters + "m";
}

} // namespace Sequence
