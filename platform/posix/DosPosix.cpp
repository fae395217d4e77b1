#include "platform/Dos.h"

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/Platform.h"
#include "platform/posix/ChildProcess.h"
#include "platform/posix/PosixArguments.h"
#include "platform/posix/Terminal.h"

extern char** environ;

namespace {

int ArgumentCount = 0;
char** Arguments = nullptr;

Text DirectoryOfExecutable() {
    char path[4096];
    ssize_t length = readlink("/proc/self/exe", path, sizeof path - 1);
    if (length <= 0)
        return Text();
    Text executable(path, static_cast<size_t>(length));
    size_t slash = executable.rfind('/');
    return slash == Text::npos ? Text() : executable.substr(0, slash);
}

bool IsExecutableFile(const Text& path) {
    struct stat status;
    return stat(path.c_str(), &status) == 0 && S_ISREG(status.st_mode) &&
           access(path.c_str(), X_OK) == 0;
}

// Something is there, and it is not a folder (a FAT directory entry that
// Find First with normal attributes reports).
bool IsFoundEntry(const char* path) {
    struct stat status;
    return stat(path, &status) == 0 && !S_ISDIR(status.st_mode);
}

} // namespace

void SetProgramArguments(int argc, char** argv) {
    ArgumentCount = argc;
    Arguments = argv;
}

Text DosCommandTail() {
    Text tail;
    for (int i = 1; i < ArgumentCount; ++i) {
        if (i > 1)
            tail += ' ';
        tail += Arguments[i];
    }
    return tail;
}

std::vector<Text> DosEnvironment() {
    std::vector<Text> entries;
    for (char** entry = environ; entry && *entry; ++entry)
        entries.emplace_back(*entry);
    return entries;
}

Text DosDefaultInterpreter() {
    Text directory = DirectoryOfExecutable();
    if (directory.empty())
        return Text();
    // Beside kolmiras in a build tree; in its own folder once installed.
    for (const char* place : {"/kolmiras-command", "/../libexec/kolmiras/kolmiras-command"}) {
        Text candidate = directory + place;
        if (IsExecutableFile(candidate))
            return candidate;
    }
    return Text();
}

bool DosFindFirst(const Text& name) {
    if (name.empty() || name.find('/') != Text::npos)
        return false;
    // The name as written is the usual case, and it needs no folder scan.
    if (IsFoundEntry(name.c_str()))
        return true;
    DIR* directory = opendir(".");
    if (!directory)
        return false;
    bool found = false;
    while (dirent* entry = readdir(directory)) {
        if (SameIgnoringCase(entry->d_name, name) && IsFoundEntry(entry->d_name)) {
            found = true;
            break;
        }
    }
    closedir(directory);
    return found;
}

void DosExec(const Text& program, const std::vector<Text>& arguments) {
    std::vector<char*> argv;
    argv.push_back(const_cast<char*>(program.c_str()));
    for (const Text& argument : arguments)
        argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);

    // The child gets the screen as drawn and a cooked terminal.
    DisplayPresent();
    TerminalLeaveRaw();
    RunChildAndWait(program.c_str(), argv.data());
    TerminalEnterRaw();
}
