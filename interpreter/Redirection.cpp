/*
 * Opens the files named by a parsed command line and copies their descriptors over standard input
 * and output. Both files are opened before either stream is touched, and each descriptor is first
 * moved to 3 or higher, so replacing one stream cannot overwrite the other file's descriptor. A
 * descriptor of -1 stands for no redirection.
 */
#include "interpreter/Redirection.h"

#include <errno.h>
#include <fcntl.h>
#include <string.h>
#include <sys/stat.h>
#include <unistd.h>

#include "common/Text.h"
#include "interpreter/FolderEntry.h"

namespace {

const int FirstAfterStandardStreams = 3;

std::string Reason(const std::string& what, const std::string& name, int number) {
    return what + VisibleText(name) + ": " + strerror(number);
}

// Devices such as /dev/null pass this test, so they can be redirected to; a folder whose name
// matches but for case is passed over.
bool IsNotFolder(const std::string& path) {
    struct stat status;
    return stat(path.c_str(), &status) == 0 && !S_ISDIR(status.st_mode);
}

// A file opened while a standard stream is closed takes that stream's number,
// where it would close at exec and a message meant for standard error could
// land in it; it is moved above them.
int AboveStandardStreams(int descriptor) {
    // A failed open passes straight through with errno intact for the caller's message.
    if (descriptor < 0 || descriptor >= FirstAfterStandardStreams)
        return descriptor;
    int moved = fcntl(descriptor, F_DUPFD_CLOEXEC, FirstAfterStandardStreams);
    // close may change errno, so the value fcntl left is kept across it for the caller to report.
    int number = errno;
    close(descriptor);
    errno = number;
    return moved;
}

int OpenInput(const std::string& name, std::string& error) {
    int descriptor = AboveStandardStreams(open(name.c_str(), O_RDONLY | O_NOCTTY | O_CLOEXEC));
    if (descriptor >= 0)
        return descriptor;
    // ENOTDIR means that a part of the path used as a folder is not one, so the file cannot exist
    // either.
    if (errno == ENOENT || errno == ENOTDIR)
        error = "File not found: " + VisibleText(name);
    else
        error = Reason("Cannot open ", name, errno);
    return -1;
}

int OpenOutput(const std::string& name, bool append, std::string& error) {
    // O_NOCTTY keeps a terminal opened by name from becoming the controlling terminal.
    int flags = O_WRONLY | O_CREAT | O_NOCTTY | O_CLOEXEC | (append ? O_APPEND : O_TRUNC);
    int descriptor = AboveStandardStreams(open(name.c_str(), flags, 0666));
    if (descriptor < 0)
        error = Reason("Cannot create ", name, errno);
    return descriptor;
}

// dup2 leaves the copy without close-on-exec; the original closes at exec.
bool Replace(int descriptor, int standard, std::string& error) {
    if (descriptor < 0)
        return true;
    // A dup2 interrupted by a signal is tried again; any other failure ends the loop with a
    // message.
    while (dup2(descriptor, standard) < 0) {
        if (errno != EINTR) {
            error = std::string("Cannot redirect: ") + strerror(errno);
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
    if (!command.InputFile.empty() &&
        (input = OpenInput(ExistingSpelling(command.InputFile, IsNotFolder), error)) < 0)
        return false;
    if (!command.OutputFile.empty() &&
        (output = OpenOutput(ExistingSpelling(command.OutputFile, IsNotFolder),
                             command.AppendOutput, error)) < 0) {
        // The input file may already be open here; when none was named, input is still -1 and
        // nothing is closed.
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
