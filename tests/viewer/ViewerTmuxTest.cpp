// The show itself, in a tmux pane of fixed size: the picture appears, a resize
// redraws it, a key moves on, Esc ends, and the terminal settings are the same
// afterwards as before, whichever way the viewer ended.
#include "tests/viewer/ViewerTestFiles.h"

#include <algorithm>
#include <chrono>
#include <csignal>
#include <fcntl.h>
#include <functional>
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;

constexpr auto Patience = std::chrono::seconds(15);

// Runs a program (no shell) and returns its standard output; status gets its
// exit status. What starts the tmux server must not capture: the server would
// inherit the pipe and keep it open.
std::string RunProgram(const std::vector<std::string>& arguments, int* status = nullptr,
                       bool capture = true) {
    int pipeEnds[2];
    if (pipe(pipeEnds) != 0)
        return std::string();
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    if (capture)
        posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], 1);
    else
        posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addclose(&actions, pipeEnds[0]);
    posix_spawn_file_actions_addclose(&actions, pipeEnds[1]);
    std::vector<char*> argv;
    for (const std::string& argument : arguments)
        argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    pid_t child = 0;
    const int spawned = posix_spawnp(&child, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    close(pipeEnds[1]);
    std::string output;
    char buffer[4096];
    ssize_t got;
    while ((got = read(pipeEnds[0], buffer, sizeof buffer)) > 0)
        output.append(buffer, static_cast<size_t>(got));
    close(pipeEnds[0]);
    int result = -1;
    if (spawned == 0)
        waitpid(child, &result, 0);
    if (status)
        *status = (spawned == 0 && WIFEXITED(result)) ? WEXITSTATUS(result) : -1;
    return output;
}

bool WaitUntil(const std::function<bool()>& condition) {
    const Clock::time_point giveUp = Clock::now() + Patience;
    while (Clock::now() < giveUp) {
        if (condition())
            return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return condition();
}

// Rows of the pane that show something coloured.
int ColouredRows(const std::string& capture) {
    int rows = 0;
    size_t start = 0;
    while (start < capture.size()) {
        size_t end = capture.find('\n', start);
        if (end == std::string::npos)
            end = capture.size();
        const std::string line = capture.substr(start, end - start);
        if (line.find("\x1b[") != std::string::npos &&
            line.find_first_not_of(' ') != std::string::npos)
            ++rows;
        start = end + 1;
    }
    return rows;
}

class ViewerInTmux : public ::testing::Test {
  protected:
    void SetUp() override {
        int status = -1;
        RunProgram({"tmux", "-V"}, &status);
        if (status != 0)
            GTEST_SKIP() << "tmux is not installed";
        // A socket of its own inside the scratch folder: a server apart from any
        // other, and nothing left behind.
        Socket = Folder.File("tmux.sock");
        // Red above yellow at CGA size: shown 4:3. Then a blue square.
        std::vector<unsigned char> halves(320 * 200, 1);
        std::fill(halves.begin() + 320 * 100, halves.end(), 2);
        Folder.Write("A.PCX", MakePcx8(320, 200, halves, {{0, 0, 0}, {255, 0, 0}, {255, 255, 0}}));
        Folder.Write("b.pcx", MakeSolidPcx(40, 40, {0, 0, 255}));
    }

    void TearDown() override {
        if (!Socket.empty())
            RunProgram({"tmux", "-S", Socket, "kill-server"});
    }

    // Starts the viewer in a new 80x25 pane; the script records the terminal
    // settings before and after and the viewer's exit status.
    void StartShow(const std::string& arguments) {
        Folder.Write("show.sh", "cd '" + Folder.Path() + "' || exit 1\n" +
                                    "stty -a > before.txt\n"
                                    "sh -c 'echo $$ > pid.txt; exec \"$0\" \"$@\"' '" +
                                    ViewerPath() + "' " + arguments +
                                    "\n"
                                    "echo $? > status.txt\n"
                                    "stty -a > after.part && mv after.part after.txt\n");
        int status = -1;
        RunProgram({"tmux", "-S", Socket, "-f", "/dev/null", "new-session", "-d", "-s", "show",
                    "-x", "80", "-y", "25", "sh " + Folder.File("show.sh")},
                   &status, false);
        ASSERT_EQ(status, 0) << "tmux did not start";
    }

    std::string Capture() {
        return RunProgram({"tmux", "-S", Socket, "capture-pane", "-p", "-e", "-t", "show"});
    }

    void SendKeys(const std::string& keys) {
        RunProgram({"tmux", "-S", Socket, "send-keys", "-t", "show", keys});
    }

    // The exit status the script recorded, once the viewer has ended.
    std::string FinalStatus() {
        const bool ended = WaitUntil([&] { return Folder.Exists("after.txt"); });
        if (!ended)
            return "still running";
        std::string status = Folder.Read("status.txt");
        return status.substr(0, status.find('\n'));
    }

    // The settings, not the first line: that has the window size, which a test may change.
    std::string SettingsIn(const std::string& name) {
        const std::string all = Folder.Read(name);
        return all.substr(std::min(all.size(), all.find('\n') + 1));
    }

    void ExpectTerminalAsBefore() {
        const std::string before = SettingsIn("before.txt");
        EXPECT_FALSE(before.empty());
        EXPECT_EQ(SettingsIn("after.txt"), before);
        EXPECT_NE(before.find(" icanon"), std::string::npos);
        EXPECT_NE(before.find(" echo"), std::string::npos);
    }

    ScratchFolder Folder;
    std::string Socket;
};

TEST_F(ViewerInTmux, ShowsRedrawsMovesOnAndEndsOnEsc) {
    const Clock::time_point started = Clock::now();
    StartShow("/w:0 '*.PCX'");
    // 4:3 in 80x25 cells twice as high as wide: 67 columns, all 25 rows.
    ASSERT_TRUE(WaitUntil([&] { return ColouredRows(Capture()) == 25; })) << Capture();
    const auto firstPicture =
        std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - started);
    std::printf("first picture after %lld ms\n", static_cast<long long>(firstPicture.count()));

    // Narrower: the same picture, now as wide as the window, 15 rows high.
    RunProgram({"tmux", "-S", Socket, "resize-window", "-t", "show", "-x", "40", "-y", "25"});
    EXPECT_TRUE(WaitUntil([&] { return ColouredRows(Capture()) == 15; })) << Capture();

    // Any key: the blue square, 40 columns and 20 rows.
    SendKeys("x");
    EXPECT_TRUE(WaitUntil([&] { return ColouredRows(Capture()) == 20; })) << Capture();

    SendKeys("Escape");
    EXPECT_EQ(FinalStatus(), "0");
    ExpectTerminalAsBefore();
}

TEST_F(ViewerInTmux, EndsByItselfAfterTheLastPicture) {
    StartShow("/w:20");
    EXPECT_EQ(FinalStatus(), "0");
    ExpectTerminalAsBefore();
}

TEST_F(ViewerInTmux, QEndsTheShowToo) {
    StartShow("/w:0");
    ASSERT_TRUE(WaitUntil([&] { return ColouredRows(Capture()) > 0; })) << Capture();
    SendKeys("Q");
    EXPECT_EQ(FinalStatus(), "0");
    ExpectTerminalAsBefore();
}

TEST_F(ViewerInTmux, PutsTheTerminalBackWhenKilled) {
    StartShow("/w:0");
    ASSERT_TRUE(WaitUntil([&] { return ColouredRows(Capture()) > 0; })) << Capture();
    const pid_t viewer = static_cast<pid_t>(std::stol(Folder.Read("pid.txt")));
    ASSERT_GT(viewer, 0);
    kill(viewer, SIGTERM);
    EXPECT_EQ(FinalStatus(), std::to_string(128 + SIGTERM));
    ExpectTerminalAsBefore();
}

TEST_F(ViewerInTmux, CtrlCEndsTheShowAsAnInterrupt) {
    StartShow("/w:0");
    ASSERT_TRUE(WaitUntil([&] { return ColouredRows(Capture()) > 0; })) << Capture();
    SendKeys("C-c");
    EXPECT_EQ(FinalStatus(), std::to_string(128 + SIGINT));
    ExpectTerminalAsBefore();
}

} // namespace
