// From the words of the command tail to the viewer's options and command.
#pragma once

#include "common/Text.h"

// Takes T: and F: from every word in turn, the last one winning. Returns
// false as soon as a word holds "?" (help asked for).
bool ScanOptions();

// An empty display time becomes 500, an empty file name *.pcx.
void ApplyDefaults();

// False when the display time or file name holds <, > or |, or a control
// byte: handed to the interpreter they would redirect or pipe into files the
// user did not name.
bool OptionsAreSafe();

// VORKA.EXE/w:<time> <file>>nul
Text ViewerCommand();
