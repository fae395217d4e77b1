// The DOS services the launcher needs, as the platform provides them.
#pragma once

#include <vector>

#include "common/Text.h"

// The command tail as the program segment prefix held it, without the closing CR.
Text DosCommandTail();

// The environment entries, in order, each "NAME=value".
std::vector<Text> DosEnvironment();

// The command interpreter to use when the environment names none; empty when
// there is none to be had.
Text DosDefaultInterpreter();

// Find First in the current directory: true when an entry of that name exists
// that is not a directory (names compared as FAT compared them, without case).
bool DosFindFirst(const Text& name);

// Load and execute: runs program with the arguments and returns when it has
// ended. Its exit code is not reported; a failure to start it is said on
// standard error once the terminal is the user's again.
void DosExec(const Text& program, const std::vector<Text>& arguments);
