#include "platform/posix/Terminal.h"

#include "platform/TerminalSequences.h"

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

namespace {

using Clock = std::chrono::steady_clock;

// How long a write may wait for a terminal that takes nothing once the
// program has been told to end.
constexpr auto StalledWriteLimit = std::chrono::milliseconds(100);
// A write wakes this often to look at the signals recorded meanwhile.
constexpr int WriteWaitSliceMs = 20;

int TtyFd = -1;
termios FoundSettings;
bool SettingsFound = false;
bool RawActive = false;

// What TerminalTakeOver changed.
bool Taken = false;
bool ScreenSwitched = false;
std::string Farewell;

std::string HeldMessages;

volatile sig_atomic_t PendingSignal = 0;
volatile sig_atomic_t ResizePending = 0;
volatile sig_atomic_t SuspendPending = 0;

const std::vector<int> CaughtSignals{SIGINT, SIGTERM, SIGHUP, SIGTSTP, SIGWINCH};

void RecordSignal(int signal) {
    if (signal == SIGWINCH)
        ResizePending = 1;
    else if (signal == SIGTSTP)
        SuspendPending = 1;
    else
        PendingSignal = signal;
}

void SetHandler(int signal, void (*handler)(int)) {
    struct sigaction action;
    std::memset(&action, 0, sizeof action);
    action.sa_handler = handler;
    sigemptyset(&action.sa_mask);
    sigaction(signal, &action, nullptr);
}

void UnblockSignal(int signal) {
    sigset_t only;
    sigemptyset(&only);
    sigaddset(&only, signal);
    sigprocmask(SIG_UNBLOCK, &only, nullptr);
}

void WriteAll(int fd, const char* bytes, size_t count) {
    Clock::time_point giveUp = Clock::time_point::max();
    while (count > 0) {
        ssize_t written = write(fd, bytes, count);
        if (written > 0) {
            bytes += written;
            count -= static_cast<size_t>(written);
            giveUp = Clock::time_point::max();
            continue;
        }
        if (written < 0 && errno != EINTR && errno != EAGAIN)
            return; // the terminal is gone: nothing more can be shown
        if (PendingSignal != 0) {
            if (giveUp == Clock::time_point::max())
                giveUp = Clock::now() + StalledWriteLimit;
            else if (Clock::now() >= giveUp)
                return;
        }
        pollfd waitForRoom{fd, POLLOUT, 0};
        poll(&waitForRoom, 1, WriteWaitSliceMs);
    }
}

void SetSettings(const termios& settings) {
    // TCSANOW: draining first would wait on a terminal that reads nothing.
    while (tcsetattr(TtyFd, TCSANOW, &settings) != 0 && errno == EINTR) {
    }
}

void WriteHeldMessages() {
    if (HeldMessages.empty())
        return;
    // On this terminal, through the descriptor that never blocks.
    const int fd = TerminalShowsErrors() ? TtyFd : STDERR_FILENO;
    WriteAll(fd, HeldMessages.data(), HeldMessages.size());
    HeldMessages.clear();
}

// Undoes the screen side of TerminalTakeOver. A terminal that shows no
// alternate screen is left cleared in its own colours, not in the program's.
void GiveBackScreen() {
    if (!Taken)
        return;
    std::string bytes = Farewell + Sequence::ResetAttributes + Sequence::ClearScreen +
                        Sequence::CursorHome + Sequence::ShowCursor;
    if (ScreenSwitched)
        bytes += Sequence::LeaveAlternateScreen;
    WriteAll(TtyFd, bytes.data(), bytes.size());
    Taken = false;
}

void TakeScreen() {
    std::string bytes;
    if (ScreenSwitched)
        bytes += Sequence::EnterAlternateScreen;
    bytes += Sequence::HideCursor;
    WriteAll(TtyFd, bytes.data(), bytes.size());
    Taken = true;
}

} // namespace

bool TerminalOpen() {
    if (TtyFd >= 0)
        return true;
    // Never blocking: a write to a terminal that reads nothing waits in poll,
    // where the program still sees the signals that end it.
    TtyFd = open("/dev/tty", O_RDWR | O_NOCTTY | O_CLOEXEC | O_NONBLOCK);
    if (TtyFd < 0)
        return false;
    SettingsFound = tcgetattr(TtyFd, &FoundSettings) == 0;
    return true;
}

bool TerminalIsOpen() {
    return TtyFd >= 0;
}

void TerminalEnterRaw() {
    if (TtyFd < 0 || !SettingsFound || RawActive)
        return;
    termios raw = FoundSettings;
    raw.c_iflag &= static_cast<tcflag_t>(~(BRKINT | ICRNL | INPCK | ISTRIP | IXON));
    raw.c_oflag &= static_cast<tcflag_t>(~OPOST);
    raw.c_cflag |= CS8;
    raw.c_lflag &= static_cast<tcflag_t>(~(ECHO | ICANON | IEXTEN));
    // Signals from keys stay on for the suspend key alone, so that the
    // terminal stops the whole job (a child included); nothing is flushed.
    raw.c_lflag |= ISIG | NOFLSH;
    raw.c_cc[VINTR] = _POSIX_VDISABLE;
    raw.c_cc[VQUIT] = _POSIX_VDISABLE;
    raw.c_cc[VMIN] = 0;
    raw.c_cc[VTIME] = 0;
    // TCSANOW keeps keys typed ahead: the program decides what to do with them.
    if (tcsetattr(TtyFd, TCSANOW, &raw) == 0)
        RawActive = true;
}

void TerminalLeaveRaw() {
    if (TtyFd < 0 || !RawActive)
        return;
    SetSettings(FoundSettings);
    RawActive = false;
}

void TerminalTakeOver(bool switchScreen) {
    if (TtyFd < 0 || Taken)
        return;
    ScreenSwitched = switchScreen;
    TerminalEnterRaw();
    TakeScreen();
}

void TerminalSetFarewell(const std::string& farewell) {
    Farewell = farewell;
}

void TerminalRestore() {
    if (TtyFd >= 0) {
        GiveBackScreen();
        // Always, raw or not: a child may have left the terminal in any state.
        if (SettingsFound)
            SetSettings(FoundSettings);
        RawActive = false;
    }
    WriteHeldMessages();
}

void TerminalHoldMessages(const std::string& text) {
    HeldMessages += text;
}

bool TerminalShowsErrors() {
    // /dev/tty is a device of its own: the terminal behind it is the one
    // whose session is this process's.
    return TtyFd >= 0 && isatty(STDERR_FILENO) && tcgetsid(STDERR_FILENO) == getsid(0);
}

void TerminalWrite(const std::string& bytes) {
    if (TtyFd < 0 || bytes.empty())
        return;
    WriteAll(TtyFd, bytes.data(), bytes.size());
}

bool TerminalSize(int& rows, int& cols) {
    winsize size{};
    if (TtyFd < 0 || ioctl(TtyFd, TIOCGWINSZ, &size) != 0 || size.ws_row == 0 || size.ws_col == 0)
        return false;
    rows = size.ws_row;
    cols = size.ws_col;
    return true;
}

bool TerminalCellPixels(int& width, int& height) {
    winsize size{};
    if (TtyFd < 0 || ioctl(TtyFd, TIOCGWINSZ, &size) != 0 || size.ws_col == 0 || size.ws_row == 0)
        return false;
    if (size.ws_xpixel < size.ws_col || size.ws_ypixel < size.ws_row)
        return false;
    width = size.ws_xpixel / size.ws_col;
    height = size.ws_ypixel / size.ws_row;
    return true;
}

int TerminalRead(char* buffer, int capacity, int timeoutMs) {
    if (TtyFd < 0)
        return -1;
    pollfd input{TtyFd, POLLIN, 0};
    int ready = poll(&input, 1, timeoutMs);
    if (ready < 0)
        return errno == EINTR ? 0 : -1;
    if (ready == 0)
        return 0;
    if (!(input.revents & POLLIN))
        return -1; // hung up or broken, with nothing left to read
    ssize_t count = read(TtyFd, buffer, static_cast<size_t>(capacity));
    if (count < 0)
        return (errno == EINTR || errno == EAGAIN) ? 0 : -1;
    return count == 0 ? -1 : static_cast<int>(count);
}

void TerminalInstallSignalHandlers() {
    for (int signal : CaughtSignals)
        SetHandler(signal, RecordSignal);
}

const std::vector<int>& TerminalCaughtSignals() {
    return CaughtSignals;
}

int TerminalPendingSignal() {
    return PendingSignal;
}

bool TerminalTakeResize() {
    if (!ResizePending)
        return false;
    ResizePending = 0;
    return true;
}

void TerminalLeaveOnSignal() {
    int signal = PendingSignal;
    if (signal == 0)
        return;
    TerminalRestore();
    SetHandler(signal, SIG_DFL);
    UnblockSignal(signal);
    raise(signal);
    _exit(128 + signal);
}

bool TerminalSuspendAsked() {
    return SuspendPending != 0;
}

bool TerminalSuspendIfAsked() {
    if (!SuspendPending)
        return false;
    // A second request while this one is carried out is the same request.
    sigset_t stop, found;
    sigemptyset(&stop);
    sigaddset(&stop, SIGTSTP);
    sigprocmask(SIG_BLOCK, &stop, &found);
    SuspendPending = 0;
    const bool wasTaken = Taken;
    const bool wasRaw = RawActive;
    GiveBackScreen();
    TerminalLeaveRaw();

    SetHandler(SIGTSTP, SIG_DFL);
    raise(SIGTSTP);
    sigprocmask(SIG_UNBLOCK, &stop, nullptr); // stops here until the shell continues the job
    SetHandler(SIGTSTP, RecordSignal);
    sigprocmask(SIG_SETMASK, &found, nullptr);

    if (wasRaw)
        TerminalEnterRaw();
    if (wasTaken)
        TakeScreen();
    ResizePending = 1; // the screen was given away: draw it again in full
    return true;
}
