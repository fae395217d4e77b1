#include "platform/posix/ChildProcess.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include "platform/Platform.h"
#include "platform/posix/Terminal.h"

namespace {

using Clock = std::chrono::steady_clock;

// How long a child told to end may take before it is killed, and how long one
// told to stop may take before this process stops without it.
constexpr auto EndGrace = std::chrono::milliseconds(500);
constexpr auto StopGrace = std::chrono::milliseconds(500);
// How long a child that got the same stop signal may take to stop by itself.
constexpr auto OwnStopGrace = std::chrono::milliseconds(200);
// The most of a child's standard error kept for later; the rest is counted.
constexpr size_t MaxKeptErrors = 64 * 1024;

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

void WakeOnChild(int) {}

// The signals the wait acts on are blocked but while it sleeps in ppoll, so
// none lands between a look at what was recorded and the sleep. SIGCHLD is
// caught for the time of the wait only to wake it, stops included.
struct WaitSignals {
    sigset_t Found; // the mask this process had: the child's too
    sigset_t WhileAsleep;
    struct sigaction SavedChild;
    WaitSignals() {
        struct sigaction wake {};
        wake.sa_handler = WakeOnChild;
        sigemptyset(&wake.sa_mask);
        sigaction(SIGCHLD, &wake, &SavedChild);
        sigset_t handled;
        sigemptyset(&handled);
        for (int signal : {SIGCHLD, SIGTERM, SIGHUP, SIGTSTP, SIGWINCH})
            sigaddset(&handled, signal);
        sigprocmask(SIG_BLOCK, &handled, &Found);
        WhileAsleep = Found;
        for (int signal : {SIGCHLD, SIGTERM, SIGHUP, SIGTSTP, SIGWINCH})
            sigdelset(&WhileAsleep, signal);
    }
    ~WaitSignals() {
        sigprocmask(SIG_SETMASK, &Found, nullptr);
        sigaction(SIGCHLD, &SavedChild, nullptr);
    }
};

int Spawn(pid_t& child, const char* program, char* const argv[], char* const environment[],
          const sigset_t& mask, int errorsFd) {
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);
    posix_spawnattr_setsigmask(&attributes, &mask);
    sigset_t defaults;
    sigemptyset(&defaults);
    for (int signal : TerminalCaughtSignals())
        sigaddset(&defaults, signal);
    for (int signal : {SIGINT, SIGQUIT, SIGCHLD})
        sigaddset(&defaults, signal);
    posix_spawnattr_setsigdefault(&attributes, &defaults);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    if (errorsFd >= 0)
        posix_spawn_file_actions_adddup2(&actions, errorsFd, STDERR_FILENO);

    const int error = posix_spawn(&child, program, &actions, &attributes, argv, environment);
    posix_spawn_file_actions_destroy(&actions);
    posix_spawnattr_destroy(&attributes);
    return error;
}

struct Waiting {
    pid_t Child = -1;
    bool Reaped = false;
    int ErrorsFd = -1; // the pipe's reading end, -1 when closed or not used
    std::string* Errors = nullptr;
    size_t ErrorsLeftOut = 0;
    const WaitSignals* Signals = nullptr;
};

void CloseErrors(Waiting& wait) {
    if (wait.ErrorsFd >= 0)
        close(wait.ErrorsFd);
    wait.ErrorsFd = -1;
}

// Takes what the pipe holds now; closes it at its end.
void ReadErrors(Waiting& wait) {
    char buffer[4096];
    while (wait.ErrorsFd >= 0) {
        const ssize_t count = read(wait.ErrorsFd, buffer, sizeof buffer);
        if (count < 0 && errno == EINTR)
            continue;
        if (count < 0 && errno == EAGAIN)
            return;
        if (count <= 0) {
            CloseErrors(wait);
            return;
        }
        const size_t room = MaxKeptErrors - std::min(MaxKeptErrors, wait.Errors->size());
        const size_t kept = std::min(room, static_cast<size_t>(count));
        wait.Errors->append(buffer, kept);
        wait.ErrorsLeftOut += static_cast<size_t>(count) - kept;
    }
}

// Sleeps until a signal, the child's standard error or timeoutMs (-1: no limit).
void Sleep(Waiting& wait, int timeoutMs) {
    pollfd errors{wait.ErrorsFd, POLLIN, 0};
    timespec limit{timeoutMs / 1000, (timeoutMs % 1000) * 1000000L};
    ppoll(&errors, wait.ErrorsFd >= 0 ? 1 : 0, timeoutMs < 0 ? nullptr : &limit,
          &wait.Signals->WhileAsleep);
    if (wait.ErrorsFd >= 0 && errors.revents != 0)
        ReadErrors(wait);
}

int MillisecondsUntil(Clock::time_point moment) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(moment - Clock::now());
    return left.count() > 0 ? static_cast<int>(left.count()) : 0;
}

// Looks at the child without waiting; true once it has ended (it is reaped).
// With stops, true also when it has stopped.
bool ChildDone(Waiting& wait, bool stops) {
    if (wait.Reaped)
        return true;
    int status = 0;
    const pid_t result = waitpid(wait.Child, &status, WNOHANG | (stops ? WUNTRACED : 0));
    if (result == wait.Child && WIFSTOPPED(status))
        return true;
    if (result == wait.Child || (result < 0 && errno == ECHILD))
        wait.Reaped = true;
    return wait.Reaped;
}

// Waits up to limit for the child to stop (or end); true when it did.
bool WaitForStop(Waiting& wait, std::chrono::milliseconds limit) {
    const Clock::time_point giveUp = Clock::now() + limit;
    while (!ChildDone(wait, true)) {
        if (Clock::now() >= giveUp)
            return false;
        Sleep(wait, MillisecondsUntil(giveUp));
    }
    return true;
}

// The child gives the terminal back before this process does, so nothing it
// still writes lands on the user's screen; once continued, it draws again
// over the screen this process has put back. Ctrl+Z stops the whole job at
// once; a SIGTSTP sent to this process alone is passed on, but only then: a
// second one could reach the child after it has gone on again.
void SuspendWithChild(Waiting& wait) {
    if (!WaitForStop(wait, OwnStopGrace) && !wait.Reaped) {
        kill(wait.Child, SIGTSTP);
        WaitForStop(wait, StopGrace);
    }
    TerminalSuspendIfAsked();
    DisplayPresent();
    if (wait.Reaped)
        return;
    kill(wait.Child, SIGCONT);
    // As the terminal does after a resize: the child draws again, over the
    // screen put back here.
    kill(wait.Child, SIGWINCH);
}

void WaitForChild(Waiting& wait) {
    Clock::time_point killAt = Clock::time_point::max();
    bool killed = false;
    while (!ChildDone(wait, false)) {
        const int signal = TerminalPendingSignal();
        if (signal != 0 && killAt == Clock::time_point::max()) {
            kill(wait.Child, signal);
            killAt = Clock::now() + EndGrace;
        }
        if (!killed && Clock::now() >= killAt) {
            kill(wait.Child, SIGKILL);
            killed = true;
        }
        if (TerminalSuspendAsked()) {
            SuspendWithChild(wait);
            continue;
        }
        Sleep(wait, killAt == Clock::time_point::max() || killed ? -1 : MillisecondsUntil(killAt));
    }
    // What the child wrote last; a grandchild that keeps the pipe open is not waited for.
    ReadErrors(wait);
    CloseErrors(wait);
    if (wait.ErrorsLeftOut > 0)
        *wait.Errors += "\n(" + std::to_string(wait.ErrorsLeftOut) + " more bytes left out)\n";
}

} // namespace

int RunChildAndWait(const char* program, char* const argv[], char* const environment[],
                    std::string* errors) {
    IgnoredKeyboardSignals ignored;
    WaitSignals signals;
    Waiting wait;
    wait.Errors = errors;
    wait.Signals = &signals;

    int pipeEnds[2] = {-1, -1};
    if (errors && pipe2(pipeEnds, O_CLOEXEC) == 0) {
        wait.ErrorsFd = pipeEnds[0];
        fcntl(wait.ErrorsFd, F_SETFL, fcntl(wait.ErrorsFd, F_GETFL) | O_NONBLOCK);
    }
    const int error = Spawn(wait.Child, program, argv, environment, signals.Found, pipeEnds[1]);
    if (pipeEnds[1] >= 0)
        close(pipeEnds[1]);
    if (error != 0) {
        CloseErrors(wait);
        return error;
    }
    WaitForChild(wait);
    return 0;
}
