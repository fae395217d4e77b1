// The real kolmiras launching its viewer through a recording stand-in for the
// command interpreter.
#include <gtest/gtest.h>

#include <chrono>
#include <sys/stat.h>
#include <unistd.h>

#include "tests/e2e/RunWithoutTerminal.h"
#include "tests/e2e/TmuxPane.h"

namespace {

const std::string Kolmiras = KOLMIRAS_BINARY_DIR "/kolmiras";

// Writes each argument on a line of its own into args.
const std::string RecordingInterpreter = "#!/bin/sh\n"
                                         "for a in \"$@\"; do printf '%s\\n' \"$a\"; done > args\n";

std::string Folder(bool withViewer) {
    std::string folder = MakeTemporaryFolder();
    WriteFile(folder + "/record-interpreter", RecordingInterpreter, true);
    if (withViewer)
        WriteFile(folder + "/vorka.exe", "", true);
    return folder;
}

TEST(KolmirasLaunch, HandsTheInterpreterExactlySlashCAndTheCommand) {
    std::string folder = Folder(true);
    EXPECT_EQ(RunWithoutTerminal(Kolmiras, folder, {"/t:3", "/f:logo.pcx"},
                                 {"COMSPEC=" + folder + "/record-interpreter"}),
              0);
    EXPECT_EQ(ReadFile(folder + "/args"), "/C\nVORKA.EXE/w:300 LOGO.PCX>nul\n");
}

TEST(KolmirasLaunch, ADirectoryNamedLikeTheViewerDoesNotCount) {
    std::string folder = Folder(false);
    ASSERT_EQ(mkdir((folder + "/VORKA.EXE").c_str(), 0755), 0);
    auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(
        RunWithoutTerminal(Kolmiras, folder, {}, {"COMSPEC=" + folder + "/record-interpreter"}), 0);
    EXPECT_EQ(ReadFile(folder + "/args"), "");
    // With no terminal to read, the help panel's wait ends at once.
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5));
}

TEST(KolmirasLaunch, AnInterpreterThatCannotStartStillEndsWithZero) {
    std::string folder = Folder(true);
    EXPECT_EQ(RunWithoutTerminal(Kolmiras, folder, {}, {"COMSPEC=" + folder + "/missing"}), 0);
}

TEST(KolmirasLaunch, EndsWithZeroWhateverTheViewerDid) {
    for (const char* ending : {"exit 3", "kill -SEGV $$", "kill -KILL $$"}) {
        std::string folder = Folder(false);
        WriteFile(folder + "/VORKA.EXE", std::string("#!/bin/sh\ntouch ran\n") + ending + "\n",
                  true);
        // Through the project's own interpreter, which becomes the viewer.
        EXPECT_EQ(RunWithoutTerminal(Kolmiras, folder, {}, {"PATH=/usr/bin:/bin"}), 0) << ending;
        EXPECT_EQ(access((folder + "/ran").c_str(), F_OK), 0) << ending;
    }
}

TEST(KolmirasLaunch, RefusesOptionsThatWouldRedirect) {
    std::string folder = Folder(true);
    EXPECT_EQ(RunWithoutTerminal(Kolmiras, folder, {"/f:x>victim"},
                                 {"COMSPEC=" + folder + "/record-interpreter"}),
              0);
    EXPECT_EQ(ReadFile(folder + "/args"), "");
    EXPECT_NE(access((folder + "/victim").c_str(), F_OK), 0);
}

TEST(KolmirasLaunch, RunsOnTheBlueScreenAndIgnoresCtrlCWhileTheViewerRuns) {
    std::string folder = Folder(true);
    // The stand-in waits to be released, then interrupts its parent the way
    // Ctrl+C at the terminal would, and ends.
    WriteFile(folder + "/record-interpreter",
              RecordingInterpreter + "touch running; while [ ! -e release ]; do sleep 0.02; done\n"
                                     "kill -INT $PPID; sleep 0.2\n",
              true);
    std::string command = "stty -g > .before; env COMSPEC=" + folder + "/record-interpreter " +
                          Kolmiras + " /t:2; echo $? > .status; stty -g > .after; touch .done";
    TmuxPane pane(folder, command, 25, 80);
    pane.Go();
    ASSERT_TRUE(pane.WaitForFile("running"));
    auto cells = pane.Capture();
    for (int row : {0, 12, 24})
        for (int column : {0, 40, 79})
            EXPECT_EQ(cells.at(row).at(column).Background, "44") << row << "," << column;
    EXPECT_FALSE(pane.CursorVisible());
    WriteFile(folder + "/release", "");
    ASSERT_TRUE(pane.WaitForFile(".done"));
    EXPECT_EQ(ReadFile(folder + "/.status"), "0\n");
    EXPECT_EQ(ReadFile(folder + "/.before"), ReadFile(folder + "/.after"));
    EXPECT_TRUE(pane.CursorVisible());
    EXPECT_EQ(ReadFile(folder + "/args"), "/C\nVORKA.EXE/w:200 *.pcx>nul\n");
}

} // namespace
