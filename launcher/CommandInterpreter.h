// Running one command line through the command interpreter.
#pragma once

#include <vector>

#include "common/Text.h"

// The path after the first entry whose first eight bytes are exactly
// "COMSPEC="; false when no entry matches.
bool FindComspec(const std::vector<Text>& environment, Text& interpreter);

// Runs "<interpreter> /C command" and waits for it. The interpreter is the one
// COMSPEC names, else the project's own; with neither, nothing runs.
void RunThroughInterpreter(const Text& command);
