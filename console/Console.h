// The text console: one current colour attribute that every clear and write
// uses, the cursor, text output, the bell and the keyboard.
#pragma once

#include "common/Integer.h"
#include "common/Text.h"

// Bits 0-3 foreground, 4-6 background, 7 blink.
extern unsigned char TextAttribute;

// Back to the start of a run: light grey on black.
void ResetConsole();

// Foreground 16 to 31 blinks; values out of range are masked, never refused.
void Colour(Integer fg, Integer bg);
void Clear();
// 1-based; no range check.
void Locate(Integer row, Integer col);
void Write(const Text& text);
void WriteLine(const Text& text);
void HideCursor();
void ShowCursor();
void Beep();
// The next key without waiting: empty, one character, or 00h and a scan code.
Text PollKey();
// True when there is no keyboard to wait for any more.
bool KeyboardGone();
