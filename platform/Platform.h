// Start and end of a program on the platform, and bringing the terminal up to
// date with the screen model.
#pragma once

// Takes the terminal over for the program's screen. False when the program
// must not run at all (it was started from within itself); it has said why.
bool PlatformStart(int argc, char** argv);
// Gives the terminal back as it was found, then shows what was held for
// standard error meanwhile.
void PlatformEnd();
// True when something new was sent to the terminal.
bool DisplayPresent();
