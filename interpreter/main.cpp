// kolmiras-command: runs one DOS-style command line ("/C COMMAND") and becomes
// the program it names. Every failure before the program starts is a message
// on standard error and status 1.
#include <cstdlib>
#include <string>
#include <unistd.h>
#include <vector>

#include "interpreter/CommandLine.h"
#include "interpreter/Invocation.h"
#include "interpreter/ProgramLookup.h"
#include "interpreter/ProgramStart.h"
#include "interpreter/Redirection.h"

namespace {

const int FailureStatus = 1;

int Fail(std::string message) {
    message += '\n';
    const char* data = message.data();
    size_t left = message.size();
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
    std::vector<std::string> arguments(argv + (argc > 0 ? 1 : 0), argv + argc);
    std::string text;
    std::string error;
    if (!CommandTextFromArguments(arguments, text, error))
        return Fail(error);
    CommandLine command;
    if (!ParseCommandLine(text, command, error))
        return Fail(error);
    const char* path = std::getenv("PATH");
    std::string programPath;
    if (!FindProgram(command.ProgramName, path ? path : "", programPath))
        return Fail("Bad command or file name");
    if (!ApplyRedirections(command, error))
        return Fail(error);
    ReplaceWithProgram(programPath, command.Arguments, error);
    return Fail(error);
}
