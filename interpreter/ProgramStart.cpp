#include "interpreter/ProgramStart.h"

#include <cerrno>
#include <cstring>
#include <unistd.h>

void ReplaceWithProgram(const std::string& programPath, const std::vector<std::string>& arguments,
                        std::string& error) {
    std::vector<char*> argv;
    argv.push_back(const_cast<char*>(programPath.c_str()));
    for (const std::string& argument : arguments)
        argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    execv(programPath.c_str(), argv.data());
    error = "Cannot run " + programPath + ": " + std::strerror(errno);
}
