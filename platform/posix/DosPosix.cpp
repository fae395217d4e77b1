#include "platform/Dos.h"

#include <cstring>
#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/Platform.h"
#include "platform/posix/ChildProcess.h"
#include "platform/posix/LauncherEnvironment.h"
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

// This process's environment, marked for the programs it starts.
std::vector<Text> ChildEnvironment() {
    std::vector<Text> entries;
    for (char** entry = environ; entry && *entry; ++entry) {
        const Text text = *entry;
        const Text name = text.substr(0, text.find('='));
        if (name != LauncherVariable && name != AlternateScreenVariable)
            entries.push_back(text);
    }
    entries.push_back(Text(LauncherVariable) + "=1");
    if (TerminalIsOpen())
        entries.push_back(Text(AlternateScreenVariable) + "=1");
    return entries;
}

std::vector<char*> NullTerminated(std::vector<Text>& texts) {
    std::vector<char*> pointers;
    for (Text& text : texts)
        pointers.push_back(text.data());
    pointers.push_back(nullptr);
    return pointers;
}

// Whole lines, so that what follows starts in the first column.
Text AsLines(Text text) {
    if (!text.empty() && text.back() != '\n')
        text += '\n';
    return text;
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
    std::vector<Text> words{program};
    words.insert(words.end(), arguments.begin(), arguments.end());
    std::vector<Text> environment = ChildEnvironment();

    // The child gets the screen as drawn and a cooked terminal. What it says
    // on standard error would be lost on this screen: it is kept until the
    // user's own screen is back.
    DisplayPresent();
    TerminalLeaveRaw();
    Text errors;
    const int failure = RunChildAndWait(program.c_str(), NullTerminated(words).data(),
                                        NullTerminated(environment).data(),
                                        TerminalShowsErrors() ? &errors : nullptr);
    TerminalEnterRaw();
    TerminalHoldMessages(AsLines(errors));
    if (failure != 0)
        TerminalHoldMessages("kolmiras: can't run the command interpreter " + VisibleText(program) +
                             ": " + std::strerror(failure) + "\n");
}
