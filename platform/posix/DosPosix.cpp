#include "platform/Dos.h"

#include <cerrno>
#include <csignal>
#include <dirent.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "platform/Platform.h"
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

bool IsDirectory(const char* path) {
    struct stat status;
    return stat(path, &status) == 0 && S_ISDIR(status.st_mode);
}

bool Exists(const char* path) {
    struct stat status;
    return stat(path, &status) == 0;
}

// While the interpreter runs, Ctrl+C and Ctrl+\ belong to it, as with system(3).
struct IgnoredKeyboardSignals {
    struct sigaction SavedInterrupt, SavedQuit;
    IgnoredKeyboardSignals() {
        struct sigaction ignore {};
        ignore.sa_handler = SIG_IGN;
        sigemptyset(&ignore.sa_mask);
        sigaction(SIGINT, &ignore, &SavedInterrupt);
        sigaction(SIGQUIT, &ignore, &SavedQuit);
    }
    ~IgnoredKeyboardSignals() {
        sigaction(SIGINT, &SavedInterrupt, nullptr);
        sigaction(SIGQUIT, &SavedQuit, nullptr);
    }
};

void WaitForChild(pid_t child) {
    int status = 0;
    while (waitpid(child, &status, 0) < 0) {
        if (errno != EINTR || TerminalPendingSignal() != 0)
            return;
    }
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
    DIR* directory = opendir(".");
    if (!directory)
        return false;
    bool found = false;
    while (dirent* entry = readdir(directory)) {
        if (!SameIgnoringCase(entry->d_name, name))
            continue;
        if (Exists(entry->d_name) && !IsDirectory(entry->d_name)) {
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
    {
        IgnoredKeyboardSignals ignored;
        posix_spawnattr_t attributes;
        posix_spawnattr_init(&attributes);
        sigset_t defaults;
        sigemptyset(&defaults);
        sigaddset(&defaults, SIGINT);
        sigaddset(&defaults, SIGQUIT);
        posix_spawnattr_setsigdefault(&attributes, &defaults);
        posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGDEF);
        pid_t child = 0;
        if (posix_spawn(&child, program.c_str(), nullptr, &attributes, argv.data(), environ) == 0)
            WaitForChild(child);
        posix_spawnattr_destroy(&attributes);
    }
    TerminalEnterRaw();
}
