// Replacing the interpreter with the program, so no interpreter process stays
// behind while the program runs.
#pragma once

#include "interpreter/TextBuffer.h"
#include "interpreter/WordList.h"

// argv[0] is programPath, the file as found. Returns only when exec fails,
// with the reason in error.
void ReplaceWithProgram(const char* programPath, const WordList& arguments, TextBuffer& error);
