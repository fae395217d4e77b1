#include "platform/posix/Terminal.h"

#include "platform/TerminalSequences.h"

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

namespace {

int TtyFd = -1;
termios SavedSettings;
bool RawActive = false;

volatile sig_atomic_t PendingSignal = 0;
volatile sig_atomic_t ResizePending = 0;

const std::array<int, 4> CaughtSignals{SIGINT, SIGTERM, SIGHUP, SIGWINCH};

const std::string ResetSequence = std::string(Sequence::ResetAttributes) + Sequence::ShowCursor;

void RecordSignal(int signal) {
    if (signal == SIGWINCH)
        ResizePending = 1;
    else
        PendingSignal = signal;
}

void WriteAll(const char* bytes, size_t count) {
    while (count > 0) {
        ssize_t written = write(TtyFd, bytes, count);
        if (written < 0 && errno == EINTR)
            continue;
        if (written < 0 && errno == EAGAIN) {
            pollfd waitForRoom{TtyFd, POLLOUT, 0};
            poll(&waitForRoom, 1, 100);
            continue;
        }
        if (written <= 0)
            return; // the terminal is gone: nothing more can be shown
        bytes += written;
        count -= static_cast<size_t>(written);
    }
}

} // namespace

bool TerminalOpen() {
    if (TtyFd >= 0)
        return true;
    TtyFd = open("/dev/tty", O_RDWR | O_NOCTTY | O_CLOEXEC);
    return TtyFd >= 0;
}

bool TerminalIsOpen() {
    return TtyFd >= 0;
}

void TerminalEnterRaw() {
    if (TtyFd < 0 || RawActive)
        return;
    if (tcgetattr(TtyFd, &SavedSettings) != 0)
        return;
    termios raw = SavedSettings;
    raw.c_iflag &= static_cast<tcflag_t>(~(BRKINT | ICRNL | INPCK | ISTRIP | IXON));
    raw.c_oflag &= static_cast<tcflag_t>(~OPOST);
    raw.c_cflag |= CS8;
    raw.c_lflag &= static_cast<tcflag_t>(~(ECHO | ICANON | IEXTEN | ISIG));
    raw.c_cc[VMIN] = 0;
    raw.c_cc[VTIME] = 0;
    // TCSANOW keeps keys typed ahead: the program decides what to do with them.
    if (tcsetattr(TtyFd, TCSANOW, &raw) == 0)
        RawActive = true;
}

void TerminalLeaveRaw() {
    if (TtyFd < 0 || !RawActive)
        return;
    tcsetattr(TtyFd, TCSANOW, &SavedSettings);
    RawActive = false;
}

void TerminalRestore() {
    if (TtyFd < 0)
        return;
    TerminalLeaveRaw();
    WriteAll(ResetSequence.data(), ResetSequence.size());
}

void TerminalWrite(const std::string& bytes) {
    if (TtyFd < 0 || bytes.empty())
        return;
    WriteAll(bytes.data(), bytes.size());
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
    struct sigaction action;
    std::memset(&action, 0, sizeof action);
    action.sa_handler = RecordSignal;
    sigemptyset(&action.sa_mask);
    for (int signal : CaughtSignals)
        sigaction(signal, &action, nullptr);
}

const std::array<int, 4>& TerminalCaughtSignals() {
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
    std::signal(signal, SIG_DFL);
    sigset_t only;
    sigemptyset(&only);
    sigaddset(&only, signal);
    sigprocmask(SIG_UNBLOCK, &only, nullptr);
    raise(signal);
    _exit(128 + signal);
}
