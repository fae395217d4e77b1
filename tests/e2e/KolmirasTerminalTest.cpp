// The real kolmiras in a real terminal emulator: what a person sees.
#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <cstdlib>
#include <unistd.h>

#include "tests/support/ExpectedHelpPanel.h"
#include "tests/support/TmuxPane.h"

namespace {

const std::string Kolmiras = KOLMIRAS_BINARY_DIR "/kolmiras";

// What a person expects of each colour: the CGA palette.
const char* const TrueColours[16] = {"0;0;0",     "0;0;170",    "0;170;0",    "0;170;170",
                                     "170;0;0",   "170;0;170",  "170;85;0",   "170;170;170",
                                     "85;85;85",  "85;85;255",  "85;255;85",  "85;255;255",
                                     "255;85;85", "255;85;255", "255;255;85", "255;255;255"};
// The nearest of them in the 256-colour cube and grey ramp.
const int PaletteColours[16] = {16,  19, 34, 37, 124, 127, 130, 248,
                                240, 63, 83, 87, 203, 207, 227, 231};
// The same colours as a 16-colour terminal numbers them (red and blue swapped).
const int AnsiColours[8] = {0, 4, 2, 6, 1, 5, 3, 7};

// The number of colours the terminal claims to have, which decides the form of the colour codes
// expected from kolmiras.
enum class Colours { Sixteen, Palette256, Full };

// The settings that announce each: a TERM of 16 colours, of 256, and COLORTERM.
std::string EnvironmentFor(Colours colours) {
    // COLORTERM is emptied in the first two so that an inherited value cannot announce full
    // colour. Full leaves TERM as the pane has it.
    switch (colours) {
    case Colours::Sixteen:
        return "TERM=linux COLORTERM=";
    case Colours::Palette256:
        return "TERM=xterm-256color COLORTERM=";
    case Colours::Full:
        break;
    }
    return "COLORTERM=truecolor";
}

// Gives the parameters of the terminal's colour sequence for a foreground of 0 to 15. With 16
// colours the bright half starts at 90: colour 12 is 90 + AnsiColours[4] = 91.
std::string ExpectedForeground(int colour, Colours colours) {
    if (colours == Colours::Full)
        return std::string("38;2;") + TrueColours[colour];
    if (colours == Colours::Palette256)
        return "38;5;" + std::to_string(PaletteColours[colour]);
    return std::to_string((colour >= 8 ? 90 : 30) + AnsiColours[colour & 7]);
}

// Takes 0 to 7 only, because AnsiColours has eight entries and the attribute's top bit means
// blink, not a bright background. Blue, 1, gives 40 + 4 = 44 with 16 colours.
std::string ExpectedBackground(int colour, Colours colours) {
    if (colours == Colours::Full)
        return std::string("48;2;") + TrueColours[colour];
    if (colours == Colours::Palette256)
        return "48;5;" + std::to_string(PaletteColours[colour]);
    return std::to_string(40 + AnsiColours[colour]);
}

// Turns the code page 437 block characters into the UTF-8 text the terminal shows. The cast
// matters where char is signed: 0xDB would be negative there and match no case.
std::string Glyph(char byte) {
    switch (static_cast<unsigned char>(byte)) {
    case 0xDB:
        return "\u2588";
    case 0xDC:
        return "\u2584";
    case 0xDF:
        return "\u2580";
    default:
        return std::string(1, byte);
    }
}

int Count(const std::string& text, char c) {
    return static_cast<int>(std::count(text.begin(), text.end(), c));
}

// The command run in the pane: kolmiras between two readings of the terminal
// settings; environment is "env NAME=value ..." or empty.
std::string Recorded(const std::string& environment, const std::string& arguments) {
    return RecordedRun(environment + " " + Kolmiras + " " + arguments);
}

// Compares the 25 by 80 screen with the expected panel, where top and left give the window
// position of its first cell, counted from 1. With 3 and 11, row 1 and column 1 are found at
// cells[2][10]. ASSERT leaves just this function at the first wrong cell, so the calling test
// still goes on to close the panel.
void ExpectPanelCells(TmuxPane& pane, bool viewerMissing, Colours colours, int top, int left) {
    auto cells = pane.Capture();
    for (int row = 1; row <= 25; ++row) {
        std::string expected = ExpectedRow(row, viewerMissing);
        for (int column = 1; column <= 80; ++column) {
            const PaneCell& cell = cells.at(static_cast<size_t>(top + row - 2))
                                       .at(static_cast<size_t>(left + column - 2));
            unsigned char attribute = ExpectedAttribute(row, column, viewerMissing);
            std::string where = std::to_string(row) + "," + std::to_string(column);
            ASSERT_EQ(cell.Glyph, Glyph(expected[static_cast<size_t>(column - 1)])) << where;
            ASSERT_EQ(cell.Foreground, ExpectedForeground(attribute & 0x0F, colours)) << where;
            ASSERT_EQ(cell.Background, ExpectedBackground((attribute >> 4) & 7, colours)) << where;
            // Bit 7 is blink, which is why the background above is masked to three bits.
            ASSERT_EQ(cell.Blink, (attribute & 0x80) != 0) << where;
        }
    }
}

// The .done file has to be awaited first, because the status and the second reading of the
// settings are complete only once the command has ended. Equal readings show that kolmiras put the
// terminal settings back.
void ExpectTerminalRestored(TmuxPane& pane) {
    ASSERT_TRUE(pane.WaitForFile(".done"));
    EXPECT_EQ(pane.Folder.Read(".status"), "0\n");
    EXPECT_EQ(pane.Folder.Read(".before"), pane.Folder.Read(".after"));
    EXPECT_TRUE(pane.CursorVisible());
    EXPECT_FALSE(pane.AlternateScreenOn());
}

// Polls until the glyph stands at a row and column counted from 1. The sizes are checked before
// indexing because a capture may hold fewer rows or shorter lines than asked for, as during a
// resize.
bool WaitForGlyph(TmuxPane& pane, int row, int column, const std::string& glyph) {
    return WaitUntil(
        [&] {
            auto cells = pane.Capture();
            return static_cast<int>(cells.size()) >= row &&
                   static_cast<int>(cells[row - 1].size()) >= column &&
                   cells[row - 1][column - 1].Glyph == glyph;
        },
        5000);
}

// ViewerMissing chooses the panel shown because VORKA.EXE was not found, instead of the one asked
// for with /?.
struct PanelRun {
    const char* Name;
    bool ViewerMissing;
    Colours Shown;
};

void PrintTo(const PanelRun& run, std::ostream* out) {
    *out << run.Name;
}

class HelpPanelInTerminal : public ::testing::TestWithParam<PanelRun> {};

// The scratch folder holds no VORKA.EXE, so /t:3 leads to the panel for a missing viewer. That
// panel also rings the bell once, which the one for /? does not.
TEST_P(HelpPanelInTerminal, ShowsThePanelCellByCellAndRestoresTheTerminal) {
    const PanelRun& run = GetParam();
    ScratchFolder folder;
    const std::string environment = EnvironmentFor(run.Shown);
    TmuxPane pane(folder,
                  SessionAround("env " + environment + " " + Kolmiras +
                                (run.ViewerMissing ? " /t:3" : " /?")),
                  25, 80);
    pane.Go();
    ASSERT_TRUE(pane.WaitForText("Help for KOLMIRAS.COM"));
    ExpectPanelCells(pane, run.ViewerMissing, run.Shown, 1, 1);
    EXPECT_FALSE(pane.CursorVisible());
    // The bell leaves no mark in the captured cells, so it is counted in the raw output.
    EXPECT_EQ(Count(pane.RawOutput(), '\a'), run.ViewerMissing ? 1 : 0);

    pane.SendKeys("x");
    ASSERT_TRUE(pane.WaitForFile(".done"));
    EXPECT_EQ(folder.Read(".status"), "0\n");
    EXPECT_EQ(LeftBehind(pane), "");
}

INSTANTIATE_TEST_SUITE_P(
    Terminals, HelpPanelInTerminal,
    ::testing::Values(PanelRun{"HelpAsked16Colours", false, Colours::Sixteen},
                      PanelRun{"ViewerMissing16Colours", true, Colours::Sixteen},
                      PanelRun{"HelpAsked256Colours", false, Colours::Palette256},
                      PanelRun{"ViewerMissing256Colours", true, Colours::Palette256},
                      PanelRun{"HelpAskedTrueColour", false, Colours::Full},
                      PanelRun{"ViewerMissingTrueColour", true, Colours::Full}),
    [](const ::testing::TestParamInfo<PanelRun>& info) { return info.param.Name; });

TEST(HelpPanelInTerminalSizes, CentresInALargerWindowAndRedrawsOnResize) {
    ScratchFolder folder;
    TmuxPane pane(folder, Recorded("env " + EnvironmentFor(Colours::Sixteen), "/?"), 25, 80);
    pane.Go();
    ASSERT_TRUE(pane.WaitForText("Help for KOLMIRAS.COM"));
    // The panel's corner moves from row 8, column 23 to row 10, column 33. Waiting for it there
    // keeps the capture from being taken before the redraw.
    pane.Resize(30, 100);
    // (30 - 25) / 2 rows and (100 - 80) / 2 columns of margin before the screen.
    ASSERT_TRUE(WaitForGlyph(pane, 10, 33, "\u2588"));
    ExpectPanelCells(pane, false, Colours::Sixteen, 3, 11);
    // The whole window is blue: every margin, corners included.
    auto cells = pane.Capture();
    ASSERT_EQ(cells.size(), 30u);
    for (auto [row, column] : {std::pair{0, 0}, {0, 99}, {29, 0}, {29, 99}, {12, 5}, {12, 95}}) {
        // Checked before the cell is read, since a captured line may be shorter than the window.
        ASSERT_GT(cells.at(row).size(), static_cast<size_t>(column)) << row << "," << column;
        EXPECT_EQ(cells.at(row).at(column).Background, "44") << row << "," << column;
    }
    pane.SendKeys("Enter");
    ExpectTerminalRestored(pane);
}

// The panel fills rows 8 to 16, so a window without the 25th row still shows it whole. Indices 22
// and 57 are its outer columns, 23 and 58.
TEST(HelpPanelInTerminalSizes, KeepsThePanelWholeIn80x24) {
    ScratchFolder folder;
    TmuxPane pane(folder, Recorded("env COLORTERM=", "/t:1"), 24, 80);
    pane.Go();
    ASSERT_TRUE(pane.WaitForText("Can't find VORKA.EXE"));
    auto cells = pane.Capture();
    ASSERT_EQ(cells.size(), 24u);
    for (int row = 8; row <= 16; ++row) {
        EXPECT_EQ(cells.at(row - 1).at(22).Glyph, "\u2588") << row;
        EXPECT_EQ(cells.at(row - 1).at(57).Glyph, "\u2588") << row;
    }
    pane.SendKeys("q");
    ExpectTerminalRestored(pane);
}

struct KeyCase {
    const char* Name;
    // A single key may arrive as several bytes: Up and F12 are escape sequences, while a letter is
    // one byte.
    const char* Keys; // as tmux send-keys takes them
};

void PrintTo(const KeyCase& key, std::ostream* out) {
    *out << key.Name;
}

class KeysAtThePanel : public ::testing::TestWithParam<KeyCase> {};

// Reading part of an escape sequence would end the wait but leave the rest for the shell. After
// kolmiras ends, raw mode lets dd take such bytes without waiting for Enter, and it is stopped
// after half a second. An empty .left means the key was taken whole.
TEST_P(KeysAtThePanel, OneKeyEndsTheWaitAndLeavesNothingBehind) {
    ScratchFolder folder;
    // After kolmiras, whatever is left in the terminal's input is read back.
    std::string command = "stty -g > .before; " + Kolmiras +
                          " /?; echo $? > .status; stty raw -echo; "
                          "dd bs=64 count=1 of=.left 2>/dev/null & sleep 0.5; kill $!; touch .done";
    TmuxPane pane(folder, command, 25, 80);
    pane.Go();
    ASSERT_TRUE(pane.WaitForText("Help for KOLMIRAS.COM"));
    pane.SendKeys(GetParam().Keys);
    ASSERT_TRUE(pane.WaitForFile(".done"));
    EXPECT_EQ(folder.Read(".status"), "0\n");
    EXPECT_EQ(folder.Read(".left"), "");
}

// Ctrl+C is an ordinary key here and must end with status 0, unlike a SIGINT sent from outside,
// which is expected to give 130.
INSTANTIATE_TEST_SUITE_P(Keys, KeysAtThePanel,
                         ::testing::Values(KeyCase{"Up", "Up"}, KeyCase{"F1", "F1"},
                                           KeyCase{"F12", "F12"}, KeyCase{"PageDown", "NPage"},
                                           KeyCase{"Escape", "Escape"}, KeyCase{"Enter", "Enter"},
                                           KeyCase{"CtrlC", "C-c"}, KeyCase{"Letter", "a"}),
                         [](const ::testing::TestParamInfo<KeyCase>& info) {
                             return info.param.Name;
                         });

TEST(KeysAtThePanelTypedAhead, KeysTypedBeforeTheProgramStartedDoNotDismissIt) {
    ScratchFolder folder;
    // The .ready file shows that the shell is running, and the sleep leaves time for the keys to
    // reach the terminal before kolmiras starts.
    TmuxPane pane(folder, "touch .ready; sleep 1; " + Recorded("", "/?"), 25, 80);
    pane.Go();
    ASSERT_TRUE(pane.WaitForFile(".ready"));
    pane.SendKeys("a b Up");
    ASSERT_TRUE(pane.WaitForText("Help for KOLMIRAS.COM"));
    usleep(300 * 1000);
    // The status is written when kolmiras ends, so its absence shows that the early keys were
    // dropped and the panel still waits. The z typed next must then end it.
    EXPECT_FALSE(pane.WaitForFile(".status", 300));
    pane.SendKeys("z");
    ExpectTerminalRestored(pane);
}

// The status follows the shell's rule of 128 plus the signal number, so SIGTERM, 15, gives 143. A
// fresh folder per signal is needed because an old .done file would end the wait at once.
TEST(SignalsAtThePanel, TerminateHangUpAndInterruptGiveTheScreenBack) {
    for (int signal : {SIGTERM, SIGHUP, SIGINT}) {
        ScratchFolder folder;
        TmuxPane pane(folder, SessionAround(Kolmiras + " /?"), 25, 80);
        pane.Go();
        ASSERT_TRUE(pane.WaitForText("Help for KOLMIRAS.COM")) << signal;
        // The signal goes straight to the process, since Ctrl+C typed in the pane would count as a
        // key. The panel's text is awaited first so that .pid has been written; std::stoi throws
        // on an empty string.
        kill(std::stoi(folder.Read(".pid")), signal);
        ASSERT_TRUE(pane.WaitForFile(".done")) << signal;
        EXPECT_EQ(folder.Read(".status"), std::to_string(128 + signal) + "\n") << signal;
        EXPECT_EQ(LeftBehind(pane), "") << signal;
    }
}

} // namespace

namespace {

// Needs an interactive shell, because Ctrl+Z and fg depend on its job control. The folder has no
// viewer, so /t:1 brings up the panel for a missing one.
TEST(SuspendAtThePanel, CtrlZGivesTheShellItsTerminalAndFgRedrawsThePanel) {
    ScratchFolder folder;
    TmuxPane pane(folder, InteractiveShell(), 25, 80);
    pane.Go();
    TypeSession(pane, EnvironmentFor(Colours::Sixteen) + " " + Kolmiras + " /t:1");
    ASSERT_TRUE(pane.WaitForText("Can't find VORKA.EXE"));
    EXPECT_EQ(SuspendProblems(pane), "");

    pane.TypeLine("fg");
    // Waits for the panel's top left corner so that the cells are not compared before the resumed
    // program has drawn. The cursor must be hidden again too, as it was before the stop.
    ASSERT_TRUE(WaitForGlyph(pane, 8, 23, "\u2588"));
    ExpectPanelCells(pane, true, Colours::Sixteen, 1, 1);
    EXPECT_FALSE(pane.CursorVisible());
    EXPECT_EQ(EndSession(pane), "");
}

} // namespace
