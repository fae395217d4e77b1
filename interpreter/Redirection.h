// Putting the files a command line names in place of standard input and output.
#pragma once

#include <string>

#include "interpreter/CommandLine.h"

// Each name stands for the file it matches without regard to ASCII case, as
// DOS compared names; an output file that matches none is created under the
// name as written. The input file is opened first, so a missing one ("File not
// found") leaves no output file created; then the output file is created,
// truncated or appended to. Only when both are open do they replace
// descriptors 0 and 1, whichever standard streams the interpreter was started
// without. False with a message, and nothing replaced, when a file cannot be
// opened.
bool ApplyRedirections(const CommandLine& command, std::string& error);
