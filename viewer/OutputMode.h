// How the pictures are drawn on this terminal: the best graphics it has
// (kitty, iTerm2, sixel, else character cells in symbols) and, for symbols,
// as many colours as it shows. Chosen from the /g: and /c: switches, else the
// terminal's answers, else the environment; each choice keeps its reason for
// /? to print. Pure: the asking is done elsewhere.
#pragma once

#include "platform/TerminalAnswers.h"
#include "platform/TerminalEnvironment.h"

#include <optional>
#include <string>

struct OutputSwitches {
    std::optional<GraphicsKind> Graphics; // /g:, None for symbols
    std::optional<ColourDepth> Colours;   // /c:
};

struct OutputMode {
    GraphicsKind Graphics = GraphicsKind::None;
    // Graphics always get a 24-bit canvas, so the sixel palette is made for the picture.
    ColourDepth Colours = ColourDepth::Eight;
    std::string GraphicsReason;
    std::string ColoursReason;
    int CellWidth = 0; // pixels of a cell as the terminal answered; 0 when it did not
    int CellHeight = 0;
};

OutputMode ChooseOutputMode(const OutputSwitches& switches, const TerminalAnswers& answers,
                            char** environment);

// False where the switches leave nothing to ask: symbols in the colours given.
bool NeedsAnswers(const OutputSwitches& switches);

// Lines for /?: what was chosen and why.
std::string DescribeOutputMode(const OutputMode& mode);

// Reads the value of /g: or /c: (letter G or C, in either case); false with a
// one-line message on a value it does not know.
bool IsOutputSwitch(char letter);
bool ParseOutputSwitch(char letter, const std::string& switchText, const std::string& value,
                       OutputSwitches& switches, std::string& error);
