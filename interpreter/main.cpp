// kolmiras-command: runs one DOS-style command line ("/C COMMAND") and becomes
// the program it names. Every failure before the program starts is a message
// on standard error and status 1.
#include <stdlib.h>
#include <unistd.h>

#include "interpreter/CommandLine.h"
#include "interpreter/Invocation.h"
#include "interpreter/ProgramLookup.h"
#include "interpreter/ProgramStart.h"
#include "interpreter/Redirection.h"
#include "interpreter/TextBuffer.h"

namespace {

const int FailureStatus = 1;

int Fail(TextBuffer& message) {
    message.Append('\n');
    const char* data = message.CString();
    size_t left = message.Size();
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
    TextBuffer text;
    TextBuffer error;
    if (!CommandTextFromArguments(argc - skip, argv + skip, text, error))
        return Fail(error);
    CommandLine command;
    if (!ParseCommandLine(text.CString(), command, error))
        return Fail(error);
    const char* path = getenv("PATH");
    TextBuffer programPath;
    if (!FindProgram(command.ProgramName.CString(), path ? path : "", programPath)) {
        error.Assign("Bad command or file name");
        return Fail(error);
    }
    if (!ApplyRedirections(command, error))
        return Fail(error);
    ReplaceWithProgram(programPath.CString(), command.Arguments, error);
    return Fail(error);
}
