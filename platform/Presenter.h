// Turns the screen model into the bytes a terminal needs to show it, sending
// only what changed since the last frame (the frame the terminal shows now is
// kept here as the front buffer). Pure: no I/O, so tests compare strings.
#pragma once

#include <string>

#include "platform/ScreenModel.h"
#include "platform/TerminalEnvironment.h"

struct TerminalLook {
    int Rows = ScreenRows;
    int Columns = ScreenColumns;
    ColourDepth Colours = ColourDepth::Sixteen;
};

struct PresentedFrame {
    bool Valid = false; // false: the next frame repaints everything
    TerminalLook Look;
    unsigned char MarginAttribute = 0;
    ScreenCell Cells[ScreenRows][ScreenColumns];
    bool CursorVisible = true;
    int CursorRow = -1, CursorColumn = -1;
};

// The SGR sequence for an attribute byte in the PC's colours: as they are in
// 24-bit colour, as the nearest of the 256-colour cube and grey ramp (the same
// on every terminal, unlike its first 16), else as the terminal's own 16.
std::string AttributeSequence(unsigned char attribute, ColourDepth colours);

// Bytes that bring the terminal from shown to screen (and update shown), with
// bells rung at the end, after the picture they belong to.
std::string PresentScreen(const ScreenModel& screen, PresentedFrame& shown,
                          const TerminalLook& look, int bells);
