// Reading key presses from the controlling terminal into a key decoder.
#pragma once

#include "platform/KeyDecoder.h"

// Waits up to timeoutMs for what the terminal sends and feeds it to keys.
// While an escape sequence is incomplete it waits only the decoder's pause
// for the rest; when nothing more comes the bytes held stand alone (a lone Esc).
// The terminal's late answers to AskTerminal are left out.
// False when the terminal's input is closed.
bool ReadTerminalKeys(KeyDecoder& keys, int timeoutMs);
