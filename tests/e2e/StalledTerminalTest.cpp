// A terminal that reads nothing, as a stalled remote session is: once the
// output has filled it, SIGTERM still ends kolmiras and its viewer at once.
#include <gtest/gtest.h>

#include "tests/support/ArgvPointers.h"

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <fstream>
#include <pty.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

#include "tests/support/ScratchFolder.h"
#include "tests/support/WaitUntil.h"

namespace {

using Clock = std::chrono::steady_clock;

const std::string Build = KOLMIRAS_BINARY_DIR;

// kolmiras with arguments in folder, on a new 200x60 terminal of its own
// whose other end (master) the test holds and never reads.
pid_t StartOnStalledTerminal(const ScratchFolder& folder, const std::string& arguments,
                             int& master) {
    std::vector<std::string> words{Build + "/kolmiras", arguments};
    std::vector<std::string> environment{"COLORTERM=truecolor", "PATH=/usr/bin:/bin"};
    std::vector<char*> argv = ArgvPointers(words), envp = ArgvPointers(environment);
    winsize size{60, 200, 0, 0};
    int terminal = -1;
    if (openpty(&master, &terminal, nullptr, nullptr, &size) != 0)
        return -1;
    const pid_t pid = fork();
    if (pid == 0) {
        setsid();
        ioctl(terminal, TIOCSCTTY, 0);
        for (int fd = 0; fd < 3; ++fd)
            dup2(terminal, fd);
        if (chdir(folder.Path().c_str()) == 0)
            execve(argv[0], argv.data(), envp.data());
        _exit(127);
    }
    close(terminal);
    return pid;
}

// The master end's own buffer is full (it holds 4 KiB; the terminal behind it
// more, which no call reports).
bool MasterFull(int master) {
    int count = 0;
    ioctl(master, FIONREAD, &count);
    return count >= 4095;
}

// Keeps the program writing until the terminal's buffers must be full: every
// resize asks for the whole screen again, some 12 KiB at this size.
bool FillsUp(pid_t program, int master) {
    int fullRounds = 0;
    for (int round = 0; round < 300 && fullRounds < 30; ++round) {
        kill(program, SIGWINCH);
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        fullRounds = MasterFull(master) ? fullRounds + 1 : 0;
    }
    return fullRounds >= 30;
}

std::vector<pid_t> Children(pid_t parent) {
    std::ifstream list("/proc/" + std::to_string(parent) + "/task/" + std::to_string(parent) +
                       "/children");
    std::vector<pid_t> pids;
    for (pid_t pid; list >> pid;)
        pids.push_back(pid);
    return pids;
}

struct StalledCase {
    const char* Name;
    const char* Arguments;
    bool WithPictures;
};

void PrintTo(const StalledCase& c, std::ostream* out) {
    *out << c.Name;
}

class StalledTerminal : public ::testing::TestWithParam<StalledCase> {};

TEST_P(StalledTerminal, TerminateEndsEverythingWithinASecond) {
    ScratchFolder folder;
    if (GetParam().WithPictures) {
        ASSERT_EQ(
            std::system((Build + "/make-demo-pictures " + folder.Path() + " >/dev/null").c_str()),
            0);
        ASSERT_EQ(symlink((Build + "/VORKA.EXE").c_str(), folder.File("VORKA.EXE").c_str()), 0);
    }
    int master = -1;
    const pid_t kolmiras = StartOnStalledTerminal(folder, GetParam().Arguments, master);
    ASSERT_GT(kolmiras, 0);
    if (GetParam().WithPictures) {
        ASSERT_TRUE(WaitUntil([&] { return !Children(kolmiras).empty(); }, 5000));
    }
    const std::vector<pid_t> children = Children(kolmiras);
    ASSERT_TRUE(FillsUp(GetParam().WithPictures ? children.front() : kolmiras, master));

    const Clock::time_point told = Clock::now();
    kill(kolmiras, SIGTERM);
    int status = 0;
    ASSERT_TRUE(WaitUntil([&] { return waitpid(kolmiras, &status, WNOHANG) == kolmiras; }, 5000));
    EXPECT_LT(Clock::now() - told, std::chrono::seconds(1));
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGTERM) << status;
    for (pid_t child : children)
        EXPECT_NE(kill(child, 0), 0) << "the viewer is still there";
    close(master);
}

INSTANTIATE_TEST_SUITE_P(Programs, StalledTerminal,
                         ::testing::Values(StalledCase{"AtThePanel", "/?", false},
                                           StalledCase{"InTheShow", "/t:0", true}),
                         [](const ::testing::TestParamInfo<StalledCase>& info) {
                             return info.param.Name;
                         });

} // namespace
