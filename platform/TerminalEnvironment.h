// What the environment (TERM, COLORTERM, TERM_PROGRAM and the variables
// terminals set for themselves) says a terminal can show: the whole story for
// the launcher's screen, and what the viewer falls back on where the terminal
// does not answer its questions. Pure: environment is as environ.
#pragma once

#include <string>

enum class ColourDepth { Eight, Sixteen, Palette256, Full };

enum class GraphicsKind { None, Kitty, Iterm2, Sixel };

struct EnvironmentColours {
    ColourDepth Depth = ColourDepth::Eight;
    std::string Reason; // the setting that tells, such as "TERM=xterm-256color"
};

struct EnvironmentGraphics {
    GraphicsKind Kind = GraphicsKind::None;
    std::string Reason;
};

// The value of name in environment, null when it is not set.
const char* EnvironmentValue(char** environment, const char* name);

EnvironmentColours ColoursFromEnvironment(char** environment);

// The graphics of the terminal the environment names; None inside tmux or
// screen, which do not pass pictures on.
EnvironmentGraphics GraphicsFromEnvironment(char** environment);
