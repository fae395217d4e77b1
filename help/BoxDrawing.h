// Framed boxes of code page 437 line or block characters around a text that is
// repeated on every inner row, in the console's current colour.
#pragma once

#include <vector>

#include "common/Integer.h"
#include "common/Text.h"

// 48 one-character pieces in six groups of eight: top-left, top, top-right,
// left, right, bottom-left, bottom, bottom-right. Built afresh by every DrawBox.
extern std::vector<Text> BoxPieces;

// Style 1 single, 2 double top and bottom, 3 double sides, 4 double, 5 solid
// block; 0 and any other value blank. col 0 centres every line; lines + 1
// inner rows. text is cut to 60 characters in the caller's variable.
void DrawBox(Integer row, Integer col, Text& text, Integer style, Integer lines);
