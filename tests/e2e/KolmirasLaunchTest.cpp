// The real kolmiras launching its viewer through a recording stand-in for the
// command interpreter.
#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <sstream>

#include "tests/support/RunWithoutTerminal.h"
#include "tests/support/TmuxPane.h"

namespace {

const std::string Kolmiras = KOLMIRAS_BINARY_DIR "/kolmiras";

// Writes each argument on a line of its own into args.
const std::string RecordingInterpreter = "#!/bin/sh\n"
                                         "for a in \"$@\"; do printf '%s\\n' \"$a\"; done > args\n";

// The recording interpreter in folder and, when asked, a stand-in viewer.
void Prepare(const ScratchFolder& folder, bool withViewer) {
    folder.Write("record-interpreter", RecordingInterpreter, 0755);
    if (withViewer)
        folder.Write("vorka.exe", "", 0755);
}

// Runs kolmiras in folder with the recording interpreter as COMSPEC.
ProgramRun RunRecorded(const ScratchFolder& folder, const std::vector<std::string>& arguments) {
    return RunWithoutTerminal(Kolmiras, folder.Path(), arguments,
                              {{"COMSPEC=" + folder.File("record-interpreter")}});
}

TEST(KolmirasLaunch, HandsTheInterpreterExactlySlashCAndTheCommand) {
    ScratchFolder folder;
    Prepare(folder, true);
    const ProgramRun run = RunRecorded(folder, {"/t:3", "/f:logo.pcx"});
    EXPECT_EQ(run.Status, 0) << run.Errors;
    EXPECT_EQ(folder.Read("args"), "/C\nVORKA.EXE/w:300 LOGO.PCX>nul\n");
}

TEST(KolmirasLaunch, ADirectoryNamedLikeTheViewerDoesNotCount) {
    ScratchFolder folder;
    Prepare(folder, false);
    ASSERT_TRUE(folder.MakeFolder("VORKA.EXE"));
    auto start = std::chrono::steady_clock::now();
    const ProgramRun run = RunRecorded(folder, {});
    EXPECT_EQ(run.Status, 0) << run.Errors;
    EXPECT_EQ(folder.Read("args"), "");
    // With no terminal to read, the help panel's wait ends at once.
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5));
}

TEST(KolmirasLaunch, AnInterpreterThatCannotStartStillEndsWithZero) {
    ScratchFolder folder;
    Prepare(folder, true);
    const ProgramRun run =
        RunWithoutTerminal(Kolmiras, folder.Path(), {}, {{"COMSPEC=" + folder.File("missing")}});
    EXPECT_EQ(run.Status, 0) << run.Errors;
}

TEST(KolmirasLaunch, EndsWithZeroWhateverTheViewerDid) {
    for (const char* ending : {"exit 3", "kill -SEGV $$", "kill -KILL $$"}) {
        ScratchFolder folder;
        Prepare(folder, false);
        folder.Write("VORKA.EXE", std::string("#!/bin/sh\ntouch ran\n") + ending + "\n", 0755);
        // Through the project's own interpreter, which becomes the viewer.
        const ProgramRun run =
            RunWithoutTerminal(Kolmiras, folder.Path(), {}, {{"PATH=/usr/bin:/bin"}});
        EXPECT_EQ(run.Status, 0) << ending << ": " << run.Errors;
        EXPECT_TRUE(folder.Exists("ran")) << ending;
    }
}

// The signal set named by one line of /proc/PID/status ("SigBlk:\t0000...").
unsigned long long SignalSet(const std::string& status, const std::string& name) {
    std::istringstream lines(status);
    for (std::string line; std::getline(lines, line);)
        if (line.rfind(name + ":", 0) == 0)
            return std::strtoull(line.c_str() + name.size() + 1, nullptr, 16);
    return ~0ULL;
}

TEST(KolmirasLaunch, TheInterpreterGetsCtrlCAndNoSignalLeftBlocked) {
    ScratchFolder folder;
    Prepare(folder, true);
    // kolmiras ignores Ctrl+C and blocks signals while it starts the
    // interpreter; the interpreter must see neither. (Not a shell script: a
    // shell clears its signal mask itself.)
    folder.Write("record-interpreter", "#!/bin/cat /proc/self/status\n", 0755);
    const ProgramRun run = RunRecorded(folder, {"/t:1"});
    ASSERT_EQ(run.Status, 0) << run.Errors;
    const std::string& status = run.Output;
    for (int signal : {SIGINT, SIGQUIT, SIGTERM, SIGHUP, SIGWINCH}) {
        const unsigned long long bit = 1ULL << (signal - 1);
        EXPECT_EQ(SignalSet(status, "SigIgn") & bit, 0U) << "ignored: " << signal;
        EXPECT_EQ(SignalSet(status, "SigBlk") & bit, 0U) << "blocked: " << signal;
    }
}

TEST(KolmirasLaunch, RefusesOptionsThatWouldRedirect) {
    ScratchFolder folder;
    Prepare(folder, true);
    const ProgramRun run = RunRecorded(folder, {"/f:x>victim"});
    EXPECT_EQ(run.Status, 0) << run.Errors;
    EXPECT_EQ(folder.Read("args"), "");
    EXPECT_FALSE(folder.Exists("victim"));
}

TEST(KolmirasLaunch, RunsOnTheBlueScreenAndIgnoresCtrlCWhileTheViewerRuns) {
    ScratchFolder folder;
    Prepare(folder, true);
    // The stand-in waits to be released, then interrupts its parent the way
    // Ctrl+C at the terminal would, and ends.
    folder.Write("record-interpreter",
                 RecordingInterpreter +
                     "touch running; while [ ! -e release ]; do sleep 0.02; done\n"
                     "kill -INT $PPID; sleep 0.2\n",
                 0755);
    TmuxPane pane(folder,
                  RecordedRun("env TERM=linux COLORTERM= COMSPEC=" +
                              folder.File("record-interpreter") + " " + Kolmiras + " /t:2"),
                  25, 80);
    pane.Go();
    ASSERT_TRUE(pane.WaitForFile("running"));
    auto cells = pane.Capture();
    for (int row : {0, 12, 24})
        for (int column : {0, 40, 79})
            EXPECT_EQ(cells.at(row).at(column).Background, "44") << row << "," << column;
    EXPECT_FALSE(pane.CursorVisible());
    folder.Write("release", "");
    ASSERT_TRUE(pane.WaitForFile(".done"));
    EXPECT_EQ(folder.Read(".status"), "0\n");
    EXPECT_EQ(folder.Read(".before"), folder.Read(".after"));
    EXPECT_TRUE(pane.CursorVisible());
    EXPECT_EQ(folder.Read("args"), "/C\nVORKA.EXE/w:200 *.pcx>nul\n");
}

} // namespace
