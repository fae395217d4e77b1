// Replacing the interpreter with the program, so no interpreter process stays
// behind while the program runs.
#pragma once

#include <string>
#include <vector>

// argv[0] is programPath, the file as found. Returns only when exec fails,
// with the reason in error.
void ReplaceWithProgram(const std::string& programPath, const std::vector<std::string>& arguments,
                        std::string& error);
