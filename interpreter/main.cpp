// kolmiras-command: runs one DOS-style command line ("/C COMMAND") and becomes
// the program it names. Every failure before the program starts is a message
// on standard error and status 1.
#include <stdlib.h>
#include <string>
#include <unistd.h>

#include "interpreter/CommandLine.h"
#include "interpreter/Invocation.h"
#include "interpreter/ProgramLookup.h"
#include "interpreter/ProgramStart.h"
#include "interpreter/Redirection.h"

namespace {

const int FailureStatus = 1;

int Fail(const std::string& message) {
    const std::string line = message + '\n';
    const char* data = line.data();
    size_t left = line.size();
    while (left > 0) {
        ssize_t written = write(STDERR_FILENO, data, left);
        if (written <= 0)
            break;
        data += written;
        left -= static_cast<size_t>(written);
    }
    return FailureStatus;
}

} // namespace

int main(int argc, char** argv) {
    int skip = argc > 0 ? 1 : 0;
    std::string text;
    std::string error;
    if (!CommandTextFromArguments(argc - skip, argv + skip, text, error))
        return Fail(error);
    CommandLine command;
    if (!ParseCommandLine(text, command, error))
        return Fail(error);
    const char* path = getenv("PATH");
    std::string programPath;
    if (!FindProgram(command.ProgramName, path ? path : "", programPath))
        return Fail("Bad command or file name");
    if (!ApplyRedirections(command, error))
        return Fail(error);
    ReplaceWithProgram(programPath, command.Arguments, error);
    return Fail(error);
}
