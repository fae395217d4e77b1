/*
 * Runs KolmirasMain() from start to end on command tails that lead to the help panel, then checks
 * the screen, the cursor, the attribute, the bells and the key handling. One test body serves the
 * table at the end, whose rows set the tail, whether the viewer file exists and whether the extra
 * line about it is due.
 */
#include <gtest/gtest.h>

#include "console/Console.h"
#include "launcher/ProgramFlow.h"
#include "tests/support/ExpectedHelpPanel.h"
#include "tests/support/KolmirasFixture.h"
#include "tests/support/ScreenText.h"

namespace {

struct PanelCase {
    const char* Name;
    const char* Tail;
    bool ViewerPresent;
    bool MissingLine;
    int CursorRow, CursorColumn; // 1-based, after the panel
};

// gtest finds this overload by the argument's type and prints the name in a failure message
// instead of raw bytes.
void PrintTo(const PanelCase& c, std::ostream* out) {
    *out << c.Name;
}

class HelpPanelTable : public KolmirasFixture, public ::testing::WithParamInterface<PanelCase> {};

TEST_P(HelpPanelTable, MatchesThePanelCellByCell) {
    const PanelCase& c = GetParam();
    Memory.CommandTail = c.Tail;
    if (c.ViewerPresent)
        Memory.Files = {"VORKA.EXE"};
    TypeKey(Memory.TypedAhead, 'q');
    TypeKey(Memory.TypedLater, '\r');
    KolmirasMain();

    EXPECT_EQ(ScreenGlyphs(), ExpectedScreenGlyphs(c.MissingLine));
    EXPECT_EQ(ScreenColours(), ExpectedScreenColours(c.MissingLine));
    // Screen counts from 0, the table from 1.
    EXPECT_EQ(Screen.CursorRow + 1, c.CursorRow);
    EXPECT_EQ(Screen.CursorColumn + 1, c.CursorColumn);
    EXPECT_FALSE(CursorHidden(Screen));
    EXPECT_EQ(TextAttribute, 0x07);
    EXPECT_TRUE(Memory.Execs.empty());
    // One bell, rung before the wait began, only for the missing viewer.
    EXPECT_EQ(Memory.BellsRung, c.MissingLine ? 1 : 0);
    EXPECT_EQ(Memory.BellsRungBeforeFirstEmptyPoll, c.MissingLine ? 1 : 0);
    // The key typed ahead did not end the wait; the later one did.
    EXPECT_EQ(Memory.EmptyPolls, 1);
    EXPECT_TRUE(Memory.TypedAhead.empty());
}

// Only ViewerMissing expects the extra line, which moves the cursor from row 14 to 16; a request
// for help with the viewer absent does not.
INSTANTIATE_TEST_SUITE_P(
    Variants, HelpPanelTable,
    ::testing::Values(PanelCase{"ViewerMissing", "/t:3", false, true, 16, 53},
                      PanelCase{"HelpAsked", "/?", true, false, 14, 56},
                      PanelCase{"HelpAskedWhileViewerMissing", "f:?", false, false, 14, 56},
                      PanelCase{"UnsafeOption", "/f:a>b", true, false, 14, 56}),
    [](const ::testing::TestParamInfo<PanelCase>& info) { return info.param.Name; });

} // namespace
