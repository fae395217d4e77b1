#include <gtest/gtest.h>

#include "console/Console.h"
#include "launcher/ProgramFlow.h"
#include "tests/support/KolmirasFixture.h"
#include "tests/support/ScreenText.h"

namespace {

const Text Title = "   Help for KOLMIRAS.COM   ";
const Text Missing = "  Can't find VORKA.EXE  ";

// The panel as it must look, row by row from column 23 to 58.
std::vector<Text> ExpectedPanel(bool viewerMissing) {
    const Text block = "\xdb";
    std::vector<Text> rows;
    rows.push_back(block + Text(4, '\xdf') + Title + Text(3, '\xdf') + block);
    for (int row = 9; row <= 15; ++row) {
        Text inner = Text(34, ' ');
        if (row == 10)
            inner = "  /t:5    (display for 5 seconds) ";
        if (row == 12)
            inner = "  /f:Your.PCX         (file name) ";
        if (row == 14)
            inner = "   eg: KOLMIRAS /t:5 /f:Your.PCX  ";
        rows.push_back(block + inner + block);
    }
    if (viewerMissing)
        rows.push_back(block + Text(5, '\xdc') + Missing + Text(5, '\xdc') + block);
    else
        rows.push_back(block + Text(34, '\xdc') + block);
    return rows;
}

unsigned char ExpectedAttribute(int row, int column, bool viewerMissing) {
    if (row < 8 || row > 16 || column < 23 || column > 58)
        return 0x1F;
    if ((row == 10 || row == 12) && column >= 26 && column <= 56)
        return 0x4E;
    if (row == 14 && column >= 27 && column <= 55)
        return 0x4C;
    if (viewerMissing && row == 16 && column >= 29 && column <= 52)
        return 0x8F;
    return 0x4F;
}

struct PanelCase {
    const char* Name;
    const char* Tail;
    bool ViewerPresent;
    bool MissingLine;
    int CursorRow, CursorColumn; // 1-based, after the panel
};

void PrintTo(const PanelCase& c, std::ostream* out) { *out << c.Name; }


class HelpPanelTable : public KolmirasFixture, public ::testing::WithParamInterface<PanelCase> {};

TEST_P(HelpPanelTable, MatchesThePanelCellByCell) {
    const PanelCase& c = GetParam();
    Memory.CommandTail = c.Tail;
    if (c.ViewerPresent)
        Memory.Files = {"VORKA.EXE"};
    TypeKey(Memory.TypedAhead, 'q');
    TypeKey(Memory.TypedLater, '\r');
    EXPECT_EQ(KolmirasMain(), 0);

    std::vector<Text> panel = ExpectedPanel(c.MissingLine);
    for (int row = 1; row <= 25; ++row) {
        Text expected = Text(80, ' ');
        if (row >= 8 && row <= 16)
            expected.replace(22, 36, panel[static_cast<size_t>(row - 8)]);
        EXPECT_EQ(RowText(row), expected) << "row " << row;
        for (int column = 1; column <= 80; ++column)
            ASSERT_EQ(AttributeAt(row, column), ExpectedAttribute(row, column, c.MissingLine))
                << row << "," << column;
    }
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

INSTANTIATE_TEST_SUITE_P(
    Variants, HelpPanelTable,
    ::testing::Values(PanelCase{"ViewerMissing", "/t:3", false, true, 16, 53},
                      PanelCase{"HelpAsked", "/?", true, false, 14, 56},
                      PanelCase{"HelpAskedWhileViewerMissing", "f:?", false, false, 14, 56},
                      PanelCase{"UnsafeOption", "/f:a>b", true, false, 14, 56}),
    [](const ::testing::TestParamInfo<PanelCase>& info) { return info.param.Name; });

} // namespace
