// The keyboard as DOS direct console input (INT 21h function 06h, DL = FFh) gives it.
#pragma once

// The next byte of the keyboard buffer without waiting or echo, -1 when no key
// is waiting. An extended key gives 00h, then its scan code on the next call.
int KeyboardDirectInput();

// True when there is no keyboard any more (no terminal, or its input closed):
// a wait for a key must end instead of hanging.
bool KeyboardClosed();
