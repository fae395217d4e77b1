// Start and end of a program on the platform, and bringing the terminal up to
// date with the screen model.
#pragma once

void PlatformStart(int argc, char** argv);
// Shows the final screen and puts the terminal back as it was found.
void PlatformEnd();
// True when something new was sent to the terminal.
bool DisplayPresent();
