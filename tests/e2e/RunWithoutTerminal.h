// Running a program the way a script or a service would: in its own session,
// with no controlling terminal and standard input and output on /dev/null.
#pragma once

#include <string>
#include <vector>

// Returns the exit status, or 128 + the signal that ended it.
int RunWithoutTerminal(const std::string& program, const std::string& folder,
                       std::vector<std::string> arguments,
                       const std::vector<std::string>& environment);
