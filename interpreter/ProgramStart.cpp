/*
 * Builds the argument list for execv and reports the system's reason if the call returns.
 */
#include "interpreter/ProgramStart.h"

#include <errno.h>
#include <string.h>
#include <unistd.h>

#include "common/Text.h"

void ReplaceWithProgram(const std::string& programPath, const std::vector<std::string>& arguments,
                        std::string& error) {
    std::vector<char*> argv;
    // execv takes non-const pointers but does not change the strings; they are borrowed, so they
    // must outlive the call.
    argv.push_back(const_cast<char*>(programPath.c_str()));
    for (const std::string& argument : arguments)
        argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    execv(programPath.c_str(), argv.data());
    error = "Cannot run " + VisibleText(programPath) + ": " + strerror(errno);
}
