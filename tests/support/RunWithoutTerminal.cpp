/*
 * Forks, runs a program in a session of its own with its output and errors sent to scratch files,
 * waits for it and reads them back. The argument and environment arrays are built before the fork,
 * so that the child has only system calls left to make.
 */
#include "tests/support/RunWithoutTerminal.h"
#include "tests/support/ArgvPointers.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include "tests/support/ScratchFolder.h"

extern char** environ;

namespace {

// In the child: only system calls until execve, and no return.
[[noreturn]] void Become(const std::string& folder, const std::string& outputPath,
                         const std::string& errorPath, char* const* argv, char* const* envp) {
    setsid();
    int in = open("/dev/null", O_RDONLY);
    int out = open(outputPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    int err = open(errorPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    // _exit, unlike exit, does not flush the stdio buffers copied from the parent, which could
    // write the test's own output twice.
    if (in < 0 || out < 0 || err < 0 || chdir(folder.c_str()) != 0)
        _exit(126);
    dup2(in, 0);
    dup2(out, 1);
    dup2(err, 2);
    execve(argv[0], argv, envp);
    _exit(127);
}

} // namespace

ProgramRun RunWithoutTerminal(const std::string& program, const std::string& folder,
                              const std::vector<std::string>& arguments,
                              const std::optional<std::vector<std::string>>& environment) {
    std::vector<std::string> words{program};
    words.insert(words.end(), arguments.begin(), arguments.end());
    std::vector<char*> argv = ArgvPointers(words);
    std::vector<std::string> entries = environment.value_or(std::vector<std::string>());
    std::vector<char*> envp = ArgvPointers(entries);
    ScratchFolder capture;
    const std::string outputPath = capture.File("stdout"), errorPath = capture.File("stderr");

    ProgramRun run;
    run.Pid = fork();
    if (run.Pid < 0)
        return run;
    // An environment given but empty starts the program with no entries at all; only a missing one
    // hands on environ.
    if (run.Pid == 0)
        Become(folder, outputPath, errorPath, argv.data(), environment ? envp.data() : environ);
    int status = 0;
    while (waitpid(run.Pid, &status, 0) < 0 && errno == EINTR) {
    }
    // A program killed by signal 9 gives 128 + 9 = 137.
    run.Status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    run.Output = capture.Read("stdout");
    run.Errors = capture.Read("stderr");
    return run;
}
