// Putting the files a command line names in place of standard input and output.
#pragma once

#include "interpreter/CommandLine.h"
#include "interpreter/TextBuffer.h"

// Opens the input file first, so a missing one ("File not found") leaves no
// output file created; then creates, truncates or appends to the output file.
// Only when both are open do they replace descriptors 0 and 1. False with a
// message, and nothing replaced, when a file cannot be opened.
bool ApplyRedirections(const CommandLine& command, TextBuffer& error);
