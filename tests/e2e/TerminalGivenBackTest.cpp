// Whatever way kolmiras ends, the user's terminal comes back as it was: the
// earlier lines, no colour, the next text in the first column, the same
// settings, the cursor, the main screen; what was said is readable below; and
// nothing it started is left running.
#include <gtest/gtest.h>

#include <climits>
#include <csignal>
#include <cstdlib>
#include <dirent.h>
#include <set>
#include <unistd.h>

#include "tests/support/TmuxPane.h"

namespace {

const std::string Build = KOLMIRAS_BINARY_DIR;
const std::string Kolmiras = Build + "/kolmiras";
// The case table keeps a bare pointer into this string, so it must live as long as the tests do.
const std::string ComspecKolmiras = "COMSPEC=" + Kolmiras;

// The pid of every program of this project whose current folder is folder.
std::set<pid_t> ProgramsRunningIn(const ScratchFolder& folder) {
    char real[PATH_MAX];
    // The cwd links in /proc hold resolved paths; a scratch folder reached through a symbolic link
    // would otherwise match no process.
    const std::string place = realpath(folder.Path().c_str(), real) ? real : folder.Path();
    std::set<pid_t> pids;
    DIR* processes = opendir("/proc");
    while (dirent* entry = processes ? readdir(processes) : nullptr) {
        const std::string proc = std::string("/proc/") + entry->d_name;
        char cwd[PATH_MAX], exe[PATH_MAX];
        // readlink writes no terminating null, so the strings below are built from the returned
        // lengths.
        const ssize_t cwdLength = readlink((proc + "/cwd").c_str(), cwd, sizeof cwd);
        const ssize_t exeLength = readlink((proc + "/exe").c_str(), exe, sizeof exe);
        // Entries of /proc that are no process have neither link, and a process may end during the
        // scan; both are passed over.
        if (cwdLength <= 0 || exeLength <= 0 || std::string(cwd, cwdLength) != place)
            continue;
        const std::string program(exe, exeLength);
        // The exe link of a running script names its interpreter, so a VORKA.EXE written as a
        // shell script is not counted, only the project's built programs.
        for (const char* ours : {"/kolmiras", "/kolmiras-command", "/VORKA.EXE"})
            if (program == Build + ours)
                pids.insert(std::atoi(entry->d_name));
    }
    if (processes)
        closedir(processes);
    return pids;
}

bool PictureShown(TmuxPane& pane) {
    return WaitUntil([&] { return BackgroundColours(pane) > 8; }, 5000);
}

// The viewer as the launch runs it: the project's own, beside the pictures.
void Pictures(const ScratchFolder& folder) {
    ASSERT_EQ(std::system((Build + "/make-demo-pictures " + folder.Path() + " >/dev/null").c_str()),
              0);
    ASSERT_EQ(symlink((Build + "/VORKA.EXE").c_str(), folder.File("VORKA.EXE").c_str()), 0);
}

// With no VORKA.EXE in the folder kolmiras stays at its panel, which is where the "Can't find"
// case wants it.
void NoViewer(const ScratchFolder&) {}

// Its name would set the window title if it reached the terminal raw.
void PictureNamedWithATitle(const ScratchFolder& folder) {
    ASSERT_EQ(symlink((Build + "/VORKA.EXE").c_str(), folder.File("VORKA.EXE").c_str()), 0);
    // The content is no picture either, so the viewer has to name the file in a message; the case
    // expects the two control characters there as \033 and \007.
    folder.Write("\x1b]2;PWNED\x07.pcx", "not a picture");
}

void ViewerThatRunsKolmiras(const ScratchFolder& folder) {
    // exec turns the supposed viewer into kolmiras, which would start the same script again
    // without end if it did not notice the loop.
    folder.Write("VORKA.EXE", "#!/bin/sh\nexec " + Kolmiras + " /t:1\n", 0755);
}

// The viewer only has to exist here. What fails is the interpreter: shell is a folder, and
// executing a folder gives "Permission denied".
void ComspecFolder(const ScratchFolder& folder) {
    folder.Write("VORKA.EXE", "#!/bin/sh\n", 0755);
    ASSERT_TRUE(folder.MakeFolder("shell"));
}

// What the test does once the program is seen running; None leaves it to end by itself.
enum class Step { None, Key, KillViewer, SignalKolmiras };

struct GivenBackCase {
    const char* Name;
    void (*Prepare)(const ScratchFolder&);
    const char* Environment; // for env, before kolmiras
    const char* Arguments;
    const char* ShownFirst; // text to wait for before the step; nullptr: a picture
    Step Then;
    int Status;       // 128 + the signal SignalKolmiras sends
    const char* Said; // a line that must be on the screen afterwards, or ""
};

// Found by GoogleTest through the argument's type; without it a failing case would be printed as
// raw bytes.
void PrintTo(const GivenBackCase& c, std::ostream* out) {
    *out << c.Name;
}

class TerminalGivenBack : public ::testing::TestWithParam<GivenBackCase> {};

// Each case goes through the same stages: prepare the folder, run kolmiras between two looks at
// the terminal, wait until it is up, take the step, wait for the end, then compare status, screen,
// title, message and processes.
TEST_P(TerminalGivenBack, ScreenSettingsAndProcessesAreAsBefore) {
    const GivenBackCase& c = GetParam();
    ScratchFolder folder;
    c.Prepare(folder);
    // env removes the tester's COMSPEC before it makes its assignments, so a case can still set
    // one of its own.
    const std::string environment =
        std::string("env -u COMSPEC COLORTERM=truecolor ") + c.Environment + " ";
    TmuxPane pane(folder, SessionAround(environment + Kolmiras + " " + c.Arguments), 25, 80);
    pane.Go();
    // A run that ends by itself may be over before the screen is looked at, so nothing is waited
    // for.
    if (c.Then != Step::None) {
        if (c.ShownFirst)
            ASSERT_TRUE(pane.WaitForText(c.ShownFirst));
        else
            ASSERT_TRUE(PictureShown(pane));
    }
    // Taken before the step, while the viewer still runs: KillViewer picks its targets from this
    // set.
    const std::set<pid_t> started = ProgramsRunningIn(folder);
    ASSERT_TRUE(pane.WaitForFile(".pid"));
    const pid_t kolmiras = std::atoi(folder.Read(".pid").c_str());
    if (c.Then == Step::Key)
        pane.SendKeys("q"); // ends the panel and the show alike
    // The signal is worked back from the expected status: 128 + SIGTERM is 143, and 143 - 128
    // gives 15 again.
    if (c.Then == Step::SignalKolmiras)
        kill(kolmiras, c.Status - 128);
    // Kills every project program found in the folder but kolmiras, which must outlive them to
    // restore the terminal and return 0.
    if (c.Then == Step::KillViewer)
        for (pid_t pid : started)
            if (pid != kolmiras)
                kill(pid, SIGKILL);

    ASSERT_TRUE(pane.WaitForFile(".done"));
    EXPECT_EQ(folder.Read(".status"), std::to_string(c.Status) + "\n");
    EXPECT_EQ(LeftBehind(pane), "");
    EXPECT_NE(pane.Title(), "PWNED\n");
    if (*c.Said) {
        bool said = false;
        // The whole line must match, so a message that wraps would not be found; the longest in
        // the table has 72 characters and the pane 80 columns.
        for (const std::string& line : pane.ScreenLines())
            said = said || line == c.Said;
        EXPECT_TRUE(said) << pane.CaptureText();
    }
    // Programs that kolmiras started may take a moment longer to go than kolmiras itself, hence
    // the wait.
    EXPECT_TRUE(WaitUntil([&] { return ProgramsRunningIn(folder).empty(); }, 2000))
        << "still running: " << ProgramsRunningIn(folder).size();
}

// A killed viewer, an unmatched pattern and a refused start all expect status 0; only a signal to
// kolmiras itself gives another, 143 or 129.
INSTANTIATE_TEST_SUITE_P(
    Runs, TerminalGivenBack,
    ::testing::Values(
        GivenBackCase{"PanelThenKey", NoViewer, "", "/t:1", "Can't find", Step::Key, 0, ""},
        GivenBackCase{"ShowEndsByItself", Pictures, "", "/t:1 /f:rings.pcx", nullptr, Step::None, 0,
                      ""},
        GivenBackCase{"ShowEndsOnAKey", Pictures, "", "/t:0", nullptr, Step::Key, 0, ""},
        GivenBackCase{"ViewerKilled", Pictures, "", "/t:0", nullptr, Step::KillViewer, 0, ""},
        GivenBackCase{"KolmirasTerminated", Pictures, "", "/t:0", nullptr, Step::SignalKolmiras,
                      128 + SIGTERM, ""},
        GivenBackCase{"KolmirasHungUp", Pictures, "", "/t:0", nullptr, Step::SignalKolmiras,
                      128 + SIGHUP, ""},
        GivenBackCase{"NoPictureMatches", Pictures, "", "/f:none.pcx", nullptr, Step::None, 0,
                      "No file matches NONE.PCX"},
        GivenBackCase{"FileNamedWithAnEscape", PictureNamedWithATitle, "", "/t:1", nullptr,
                      Step::None, 0, "\\033]2;PWNED\\007.pcx: truncated header"},
        GivenBackCase{"ViewerRunsKolmirasAgain", ViewerThatRunsKolmiras, "", "/t:1", nullptr,
                      Step::None, 0,
                      "kolmiras: VORKA.EXE or COMSPEC leads back to kolmiras; not started again"},
        GivenBackCase{"ComspecIsKolmiras", Pictures, ComspecKolmiras.c_str(), "/t:1", nullptr,
                      Step::None, 0,
                      "kolmiras: VORKA.EXE or COMSPEC leads back to kolmiras; not started again"},
        GivenBackCase{"ComspecIsAFolder", ComspecFolder, "COMSPEC=shell", "/t:1", nullptr,
                      Step::None, 0,
                      "kolmiras: can't run the command interpreter shell: Permission denied"}),
    [](const ::testing::TestParamInfo<GivenBackCase>& info) { return info.param.Name; });

} // namespace

namespace {

// The parameter is the command line typed at the shell.
class SuspendInTheShow : public ::testing::TestWithParam<const char*> {};

TEST_P(SuspendInTheShow, CtrlZGivesTheShellItsTerminalAndFgRedrawsThePicture) {
    ScratchFolder folder;
    Pictures(folder);
    // fg needs a shell with job control, so the command is typed into an interactive one instead
    // of being run by a script.
    TmuxPane pane(folder, InteractiveShell(), 25, 80);
    pane.Go();
    TypeSession(pane, std::string("COLORTERM=truecolor ") + GetParam());
    ASSERT_TRUE(PictureShown(pane));
    EXPECT_EQ(SuspendProblems(pane), "");

    pane.TypeLine("fg");
    // Comes after the suspension was checked, so the colours counted here belong to a new drawing.
    ASSERT_TRUE(PictureShown(pane)) << "the picture is drawn again";
    // Colours alone would also be found if the picture were drawn over the shell's own lines, so
    // the screen and the cursor are checked too.
    EXPECT_TRUE(pane.AlternateScreenOn());
    EXPECT_FALSE(pane.CursorVisible());
    // Has to come before the process check, since the resumed show is still running until the
    // session is ended.
    EXPECT_EQ(EndSession(pane), "");
    EXPECT_TRUE(WaitUntil([&] { return ProgramsRunningIn(folder).empty(); }, 2000));
}

// Under kolmiras, which has the alternate screen, and alone, with a screen of its own.
INSTANTIATE_TEST_SUITE_P(Shows, SuspendInTheShow,
                         ::testing::Values(KOLMIRAS_BINARY_DIR "/kolmiras /t:0",
                                           "./VORKA.EXE /w:0"));

} // namespace
