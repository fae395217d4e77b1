#include "platform/posix/ChildProcess.h"

#include <cerrno>
#include <csignal>
#include <sched.h>
#include <sys/wait.h>
#include <unistd.h>

#include "platform/posix/Terminal.h"

extern char** environ;

namespace {

// The child borrows this process's memory until it execs (CLONE_VM |
// CLONE_VFORK), as posix_spawn does, but on a stack of its own. posix_spawn
// also asks for and resets every one of the 64 signals in the child, some 120
// system calls on the launch path; here only the ones this process changed.
alignas(64) char ChildStack[64 * 1024];

struct ChildStart {
    const char* Program;
    char* const* Argv;
    sigset_t MaskToRestore;
    int ExecError; // set by the child when execve fails
};

int ExecChild(void* argument) {
    // Only async-signal-safe calls; the one thing the parent reads back is
    // ExecError, once this child has exec'd or ended.
    ChildStart& start = *static_cast<ChildStart*>(argument);
    struct sigaction defaultAction {};
    defaultAction.sa_handler = SIG_DFL;
    sigemptyset(&defaultAction.sa_mask);
    for (int signal : TerminalCaughtSignals())
        sigaction(signal, &defaultAction, nullptr);
    // Ignored by RunChildAndWait, caught or not.
    sigaction(SIGINT, &defaultAction, nullptr);
    sigaction(SIGQUIT, &defaultAction, nullptr);
    sigprocmask(SIG_SETMASK, &start.MaskToRestore, nullptr);
    execve(start.Program, start.Argv, environ);
    start.ExecError = errno;
    _exit(127);
}

// While the child runs, Ctrl+C and Ctrl+\ belong to it.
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

// Blocks every signal, so none of this process's handlers runs in the child
// before it has set them back to default.
// Returns the child's pid, or -1 when it could not be created or exec'd (a
// child that failed to exec has ended and is reaped here).
pid_t StartChild(const char* program, char* const argv[]) {
    ChildStart start{program, argv, {}, 0};
    sigset_t all;
    sigfillset(&all);
    sigprocmask(SIG_SETMASK, &all, &start.MaskToRestore);
    pid_t child =
        clone(ExecChild, ChildStack + sizeof ChildStack, CLONE_VM | CLONE_VFORK | SIGCHLD, &start);
    sigprocmask(SIG_SETMASK, &start.MaskToRestore, nullptr);
    if (child > 0 && start.ExecError != 0) {
        waitpid(child, nullptr, 0);
        return -1;
    }
    return child;
}

void WaitForChild(pid_t child) {
    int status = 0;
    while (waitpid(child, &status, 0) < 0) {
        if (errno != EINTR || TerminalPendingSignal() != 0)
            return;
    }
}

} // namespace

bool RunChildAndWait(const char* program, char* const argv[]) {
    IgnoredKeyboardSignals ignored;
    pid_t child = StartChild(program, argv);
    if (child < 0)
        return false;
    WaitForChild(child);
    return true;
}
