#include "interpreter/Redirection.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace {

int OpenInput(const std::string& name, std::string& error) {
    int descriptor = open(name.c_str(), O_RDONLY | O_NOCTTY | O_CLOEXEC);
    if (descriptor >= 0)
        return descriptor;
    if (errno == ENOENT || errno == ENOTDIR)
        error = "File not found: " + name;
    else
        error = "Cannot open " + name + ": " + std::strerror(errno);
    return -1;
}

int OpenOutput(const std::string& name, bool append, std::string& error) {
    int flags = O_WRONLY | O_CREAT | O_NOCTTY | O_CLOEXEC | (append ? O_APPEND : O_TRUNC);
    int descriptor = open(name.c_str(), flags, 0666);
    if (descriptor < 0)
        error = "Cannot create " + name + ": " + std::strerror(errno);
    return descriptor;
}

// dup2 leaves the copy without close-on-exec; the original closes at exec.
bool Replace(int descriptor, int standard, std::string& error) {
    if (descriptor < 0 || descriptor == standard)
        return true;
    while (dup2(descriptor, standard) < 0) {
        if (errno != EINTR) {
            error = std::string("Cannot redirect: ") + std::strerror(errno);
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

bool ApplyRedirections(const CommandLine& command, std::string& error) {
    int input = -1;
    int output = -1;
    if (!command.InputFile.empty() && (input = OpenInput(command.InputFile, error)) < 0)
        return false;
    if (!command.OutputFile.empty() &&
        (output = OpenOutput(command.OutputFile, command.AppendOutput, error)) < 0) {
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
