/*
 * Runs the launcher's main routine against a simulated machine and checks what it would have
 * started. A test sets the command tail, files and environment in Memory, calls KolmirasMain, then
 * reads the recorded launches, the screen and the launcher's globals. The table covers tails that
 * lead to a viewer command or to help; the single tests cover the screen, a missing viewer and the
 * choice of interpreter.
 */
#include <gtest/gtest.h>

#include "launcher/CommandInterpreter.h"
#include "launcher/ProgramFlow.h"
#include "tests/support/KolmirasFixture.h"
#include "tests/support/ScreenText.h"

namespace {

// A null marker that is compared as a pointer. The table test returns on it before Command is used
// as text.
const char* const Help = nullptr;

struct FlowCase {
    const char* Tail;
    const char* Command; // what the interpreter is given after /C, or Help
};

// GoogleTest finds this by argument-dependent lookup and uses it to show a failing case by its
// tail alone.
void PrintTo(const FlowCase& c, std::ostream* out) {
    *out << ::testing::PrintToString(std::string(c.Tail));
}

class ProgramFlowTable : public KolmirasFixture, public ::testing::WithParamInterface<FlowCase> {};

TEST_P(ProgramFlowTable, TurnsTailIntoViewerCommandOrHelp) {
    Memory.CommandTail = GetParam().Tail;
    // The name is in lower case here, so these cases also need the viewer to be found without
    // regard to case.
    Memory.Files = {"vorka.exe"};
    Memory.Environment = {"PATH=/bin", "COMSPEC=/opt/dos/command"};
    KolmirasMain();
    if (GetParam().Command == Help) {
        EXPECT_TRUE(Memory.Execs.empty());
        // Tells this help apart from the help for a missing viewer, which sets ViewerFound to
        // False.
        EXPECT_EQ(ViewerFound, True);
        return;
    }
    ASSERT_EQ(Memory.Execs.size(), 1u);
    EXPECT_EQ(Memory.Execs[0].Program, "/opt/dos/command");
    // The whole command travels as one argument after /C, blanks and redirection included.
    EXPECT_EQ(Memory.Execs[0].Arguments, (std::vector<Text>{"/C", GetParam().Command}));
}

// The wait is the text after "T:" with "00" added: "3" gives 300, nothing gives 00, and no option
// gives 500. Both options are looked for inside a word, so "XT:1YF:2" yields the wait "1YF:2" and
// the file "2", and a drive letter T: in a file name sets the wait too. A later option overrides
// an earlier one.
INSTANTIATE_TEST_SUITE_P(
    Tails, ProgramFlowTable,
    ::testing::Values(
        FlowCase{"", "VORKA.EXE/w:500 *.pcx>nul"},
        FlowCase{"/t:3 /f:logo.pcx", "VORKA.EXE/w:300 LOGO.PCX>nul"},
        FlowCase{"t:3 f:logo.pcx", "VORKA.EXE/w:300 LOGO.PCX>nul"},
        FlowCase{"-T:3 -F:logo.pcx", "VORKA.EXE/w:300 LOGO.PCX>nul"},
        FlowCase{" \t /t:3", "VORKA.EXE/w:300 *.pcx>nul"},
        FlowCase{"/t:", "VORKA.EXE/w:00 *.pcx>nul"}, FlowCase{"/f:", "VORKA.EXE/w:500 *.pcx>nul"},
        FlowCase{"/t:5 /t:7", "VORKA.EXE/w:700 *.pcx>nul"},
        FlowCase{"/f:T:\\PICS\\A.PCX", "VORKA.EXE/w:\\PICS\\A.PCX00 T:\\PICS\\A.PCX>nul"},
        FlowCase{"/f:MY-PIC.PCX", "VORKA.EXE/w:500 MY>nul"},
        FlowCase{"/w:300", "VORKA.EXE/w:500 *.pcx>nul"},
        FlowCase{"/t:abc", "VORKA.EXE/w:ABC00 *.pcx>nul"},
        FlowCase{"xt:1yf:2", "VORKA.EXE/w:1YF:200 2>nul"},
        // The tenth word holds one character, so its option is lost.
        FlowCase{"a b c d e f g h i t:9", "VORKA.EXE/w:500 *.pcx>nul"}, FlowCase{"/?", Help},
        FlowCase{"/t:3 what? /f:x", Help},
        // Characters that would redirect or pipe are refused: help, as for "?".
        FlowCase{"/f:x>y.pcx", Help}, FlowCase{"/t:1<in", Help}, FlowCase{"/f:a|b", Help},
        FlowCase{"/t:5\tF:X", Help}, FlowCase{"/f:a\x01", Help}));

class ProgramFlow : public KolmirasFixture {};

TEST_F(ProgramFlow, LaunchesOnTheBlueScreenWithTheCursorHidden) {
    Memory.Files = {"VORKA.EXE"};
    Memory.Environment = {"COMSPEC=/opt/dos/command"};
    // A stray character left on the screen, which must be gone by the time of the launch.
    Screen.Cells[3][3] = ScreenCell{'X', 0x07};
    KolmirasMain();
    ASSERT_EQ(Memory.Execs.size(), 1u);
    // This is the screen as it was at the launch, not as it stands after KolmirasMain returns.
    const ScreenModel& shown = Memory.Execs[0].ScreenAtLaunch;
    EXPECT_EQ(GlyphsOf(shown), Filled(25, ' '));
    EXPECT_EQ(ColoursOf(shown), Filled(25, 'b'));
    EXPECT_TRUE(CursorHidden(shown));
    EXPECT_EQ(shown.MarginAttribute, 0x1F);
    // The launch path leaves colours and the hidden cursor as they are.
    EXPECT_TRUE(CursorHidden(Screen));
}

TEST_F(ProgramFlow, MissingViewerShowsHelpWithoutLaunching) {
    // The name exists as a folder, which does not count as the viewer.
    Memory.Directories = {"VORKA.EXE"};
    Memory.Environment = {"COMSPEC=/opt/dos/command"};
    TypeKey(Memory.TypedLater, 'x');
    KolmirasMain();
    EXPECT_TRUE(Memory.Execs.empty());
    EXPECT_EQ(ViewerFound, False);
}

TEST_F(ProgramFlow, QuestionMarkDoesNotLookForTheViewer) {
    Memory.CommandTail = "/t:3 /?";
    KolmirasMain();
    // No viewer file is listed in this test, so True shows that the lookup was skipped. The wait
    // of 300 shows that the options were still read.
    EXPECT_EQ(ViewerFound, True);
    EXPECT_EQ(WaitText, "300");
}

TEST_F(ProgramFlow, UsesTheDefaultInterpreterWithoutComspec) {
    Memory.Files = {"VORKA.EXE"};
    // Neither entry counts: the name must match in case and from its first character.
    Memory.Environment = {"comspec=/lower/case", "XCOMSPEC=/no"};
    KolmirasMain();
    ASSERT_EQ(Memory.Execs.size(), 1u);
    EXPECT_EQ(Memory.Execs[0].Program, Memory.DefaultInterpreter);
}

TEST_F(ProgramFlow, RunsNothingWithoutAnyInterpreter) {
    Memory.Files = {"VORKA.EXE"};
    Memory.DefaultInterpreter.clear();
    KolmirasMain();
    EXPECT_TRUE(Memory.Execs.empty());
    // Nothing is shown: the blue screen stays, the cursor hidden.
    EXPECT_EQ(ScreenColours(), Filled(25, 'b'));
    EXPECT_EQ(ScreenGlyphs(), Filled(25, ' '));
    EXPECT_TRUE(CursorHidden(Screen));
}

TEST(FindComspec, TakesTheFirstExactEntry) {
    Text found;
    EXPECT_TRUE(FindComspec({"A=1", "COMSPEC=/first", "COMSPEC=/second"}, found));
    EXPECT_EQ(found, "/first");
    // An entry without "=" is no match either.
    EXPECT_FALSE(FindComspec({"ComSpec=/x", "COMSPEC"}, found));
}

TEST_F(ProgramFlow, ReadsTheTailWithoutLeadingBlanksAndUpperCased) {
    Memory.CommandTail = " \t\t /f:\xe9t\xe9.pcx a";
    // Only the letters a to z are raised; the bytes 0xE9 come through unchanged. Blanks and tabs
    // are dropped at the front, while the blank before "A" stays.
    EXPECT_EQ(ReadCommandTail(), "/F:\xe9T\xe9.PCX A");
}

} // namespace
