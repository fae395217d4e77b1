// The launcher from start to end: prepare the screen, read and split the
// command tail, scan the options, then run the viewer or show the help panel.
#pragma once

#include "common/Text.h"

// The tail without its leading blanks and tabs, upper-cased.
Text ReadCommandTail();

// One whole run. Returns when the program ends; its exit code is always 0.
int KolmirasMain();
