// Small layout routines on the console: colour pairs, centring, padding and
// waiting for a key. The screen is taken as 80 columns wide.
#pragma once

#include "common/Integer.h"
#include "common/Text.h"

void SetColour(Integer fg, Integer bg);
// 41 - length div 2: odd lengths sit half a column right of the middle.
Integer CenterColumn(const Text& text);
// Leaves the cursor just after the text.
void PrintCentered(Integer row, const Text& text);
// Adds a blank on each side until text is at least width long (so it may end
// one longer than width).
void PadBoth(Integer width, Text& text);
// Empties the keyboard buffer, then waits for one more key and discards it.
void WaitForKey();
