// Running a program the way a script or a service would: in a session of its
// own, so with no controlling terminal, input from /dev/null, and its output
// and errors kept for the test to read.
#pragma once

#include <optional>
#include <string>
#include <sys/types.h>
#include <vector>

struct ProgramRun {
    int Status = -1; // exit status, or 128 + the signal that ended it; -1 when it did not start
    pid_t Pid = 0;   // the process started
    std::string Output;
    std::string Errors;
};

// Runs program (a path, not looked up) in folder with the arguments after argv[0].
// environment holds NAME=value entries; without it the program gets this process's own.
ProgramRun RunWithoutTerminal(const std::string& program, const std::string& folder,
                              const std::vector<std::string>& arguments,
                              const std::optional<std::vector<std::string>>& environment = {});
