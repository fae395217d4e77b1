#include "interpreter/Redirection.h"

#include <errno.h>
#include <fcntl.h>
#include <string.h>
#include <unistd.h>

namespace {

void SetError(TextBuffer& error, const char* what, const char* name, int number) {
    error.Assign(what);
    error.Append(name);
    if (number == 0)
        return;
    error.Append(": ");
    error.Append(strerror(number));
}

int OpenInput(const char* name, TextBuffer& error) {
    int descriptor = open(name, O_RDONLY | O_NOCTTY | O_CLOEXEC);
    if (descriptor >= 0)
        return descriptor;
    if (errno == ENOENT || errno == ENOTDIR)
        SetError(error, "File not found: ", name, 0);
    else
        SetError(error, "Cannot open ", name, errno);
    return -1;
}

int OpenOutput(const char* name, bool append, TextBuffer& error) {
    int flags = O_WRONLY | O_CREAT | O_NOCTTY | O_CLOEXEC | (append ? O_APPEND : O_TRUNC);
    int descriptor = open(name, flags, 0666);
    if (descriptor < 0)
        SetError(error, "Cannot create ", name, errno);
    return descriptor;
}

// dup2 leaves the copy without close-on-exec; the original closes at exec.
bool Replace(int descriptor, int standard, TextBuffer& error) {
    if (descriptor < 0 || descriptor == standard)
        return true;
    while (dup2(descriptor, standard) < 0) {
        if (errno != EINTR) {
            SetError(error, "Cannot redirect", "", errno);
            return false;
        }
    }
    return true;
}

void CloseIfOpen(int descriptor) {
    if (descriptor >= 0)
        close(descriptor);
}

} // namespace

bool ApplyRedirections(const CommandLine& command, TextBuffer& error) {
    int input = -1;
    int output = -1;
    if (!command.InputFile.Empty() && (input = OpenInput(command.InputFile.CString(), error)) < 0)
        return false;
    if (!command.OutputFile.Empty() &&
        (output = OpenOutput(command.OutputFile.CString(), command.AppendOutput, error)) < 0) {
        CloseIfOpen(input);
        return false;
    }
    bool replaced = Replace(input, STDIN_FILENO, error) && Replace(output, STDOUT_FILENO, error);
    if (!replaced) {
        CloseIfOpen(input);
        CloseIfOpen(output);
    }
    return replaced;
}
