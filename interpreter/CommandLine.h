// One DOS-style command line taken apart: the program, its arguments and the
// redirections. Pure text work; nothing is looked up or opened here.
#pragma once

#include <string>
#include <vector>

struct CommandLine {
    std::string ProgramName; // backslashes already turned into slashes
    std::vector<std::string> Arguments;
    std::string InputFile;  // empty: standard input is left alone
    std::string OutputFile; // empty: standard output is left alone
    bool AppendOutput = false;
};

// The name ends at the first blank, '/', '<', '>' or '|'; the rest, less the
// redirections >NAME, >>NAME and <NAME, is split on blanks and tabs. NUL (any
// case, with or without a colon) names /dev/null. Pipes, a redirection without
// a name, a second redirection the same way and an empty command are refused:
// false with a message in error, and command left as it was.
bool ParseCommandLine(const std::string& text, CommandLine& command, std::string& error);
