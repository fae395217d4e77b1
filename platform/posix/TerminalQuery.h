// Asking the controlling terminal what it can draw: the questions go out
// together, the device attributes last, and the answers are read until those
// come or a short wait is over. Answers that come later still never count as
// key presses: ReadTerminalKeys takes its bytes through here.
#pragma once

#include "platform/KeyDecoder.h"
#include "platform/TerminalAnswers.h"

#include <cstddef>

// A terminal that answers does so in a few milliseconds; one that answers
// nothing costs this much once.
constexpr int AnswerWaitMs = 400;

// Needs the terminal open and in raw mode (else it answers nothing: the
// answers would be echoed). Keys typed meanwhile go to keys. The cell size is
// asked for only where the window size does not give it in pixels.
TerminalAnswers AskTerminal(KeyDecoder& keys, int waitMs = AnswerWaitMs);

// Bytes read from the terminal on their way to keys, less answers that came
// after AskTerminal stopped waiting.
void FeedTerminalInput(KeyDecoder& keys, const char* bytes, size_t count);
// True while bytes are held that need a pause to tell what they are.
bool TerminalInputHeld(const KeyDecoder& keys);
// The pause passed with nothing more: what is held stands alone.
void TerminalInputPaused(KeyDecoder& keys);
