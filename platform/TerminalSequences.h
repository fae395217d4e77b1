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
// kitty graphics: take every picture off the screen and free what it kept of them.
inline const char* const KittyDeleteImages = "\x1b_Ga=d,d=A\x1b\\";

// Questions to the terminal about what it can draw; each has its own answer.
// kitty graphics: a one-pixel picture to check, not to keep; "i=31;OK" if it could.
inline const char* const AskKittyGraphics = "\x1b_Gi=31,s=1,v=1,a=q,t=d,f=24;AAAA\x1b\\";
// XTVERSION: the terminal's name and version, as DCS > | text ST.
inline const char* const AskVersion = "\x1b[>0q";
// The size of a character cell in pixels, as CSI 6 ; height ; width t.
inline const char* const AskCellSize = "\x1b[16t";
// Primary device attributes, CSI ? ... c: every VT-style terminal answers, 4 means sixel.
inline const char* const AskDeviceAttributes = "\x1b[c";

// 0-based row and column.
inline std::string CursorTo(int row, int column) {
    return "\x1b[" + std::to_string(row + 1) + ";" + std::to_string(column + 1) + "H";
}

// "\x1b[0;p1;p2m" from the parameters after the reset, e.g. ";5;97;41".
inline std::string Attributes(const std::string& parameters) {
    return "\x1b[0" + parameters + "m";
}

} // namespace Sequence
