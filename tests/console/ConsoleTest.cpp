/*
 * Drives the text console's colour, output, cursor and keyboard calls, then checks the results on
 * the simulated screen the fixture exposes as Screen. Colour leaves its result in TextAttribute,
 * and later Write and Clear calls put that byte into cells. Locate and the reading helpers count
 * rows and columns from 1, while Screen.CursorRow, Screen.CursorColumn and Screen.Cells count from
 * 0, so one place has two numbers.
 */
#include <gtest/gtest.h>

#include "console/Console.h"
#include "tests/support/KolmirasFixture.h"
#include "tests/support/ScreenText.h"

namespace {

struct ColourCase {
    int Foreground, Background;
    unsigned char Attribute;
};

void PrintTo(const ColourCase& c, std::ostream* out) {
    *out << c.Foreground << " on " << c.Background;
}

class ColourTable : public KolmirasFixture, public ::testing::WithParamInterface<ColourCase> {};

// Bits 0 to 3 hold the foreground, 4 to 6 the background, and bit 7 blinks when the foreground has
// 16 added. For 63 on 9, 63 keeps 31, giving 0x8F, and 9 keeps 1, giving 0x10: together 0x9F.
TEST_P(ColourTable, GivesTheAttributeByte) {
    Colour(static_cast<Integer>(GetParam().Foreground),
           static_cast<Integer>(GetParam().Background));
    EXPECT_EQ(TextAttribute, GetParam().Attribute);
}

INSTANTIATE_TEST_SUITE_P(Examples, ColourTable,
                         ::testing::Values(ColourCase{15, 1, 0x1F}, ColourCase{15, 4, 0x4F},
                                           ColourCase{14, 4, 0x4E}, ColourCase{12, 4, 0x4C},
                                           ColourCase{31, 0, 0x8F}, ColourCase{7, 0, 0x07},
                                           // Out of range values are masked.
                                           ColourCase{63, 9, 0x9F}, ColourCase{-1, -1, 0xFF}));

class Console : public KolmirasFixture {};

TEST_F(Console, BlinkIsClearedByALaterPlainColour) {
    Colour(31, 0);
    Colour(15, 1);
    EXPECT_EQ(TextAttribute, 0x1F);
}

// The cursor wraps as soon as column 80 is filled, without waiting for another character. Row 4
// counted from 1 is CursorRow 3.
TEST_F(Console, WriteEndingInTheLastColumnMovesToTheNextRow) {
    Colour(14, 4);
    Locate(3, 79);
    Write("AB");
    EXPECT_EQ(RowText(3, 79, 80), "AB");
    EXPECT_EQ(AttributeAt(3, 80), 0x4E);
    EXPECT_EQ(Screen.CursorRow, 3);
    EXPECT_EQ(Screen.CursorColumn, 0);
}

// Filling the last cell wraps below row 25, so the screen moves up one row: Z goes from row 25 to
// 24 and TOP is lost.
TEST_F(Console, WriteEndingInTheLastCellScrollsTheScreen) {
    Locate(1, 1);
    Write("TOP");
    Colour(15, 4);
    Locate(25, 80);
    Write("Z");
    EXPECT_EQ(RowText(1, 1, 3), "   ");
    EXPECT_EQ(CharacterAt(24, 80), 'Z');
    EXPECT_EQ(AttributeAt(24, 80), 0x4F);
    EXPECT_EQ(RowText(25), std::string(80, ' '));
    EXPECT_EQ(Screen.CursorRow, 24);
    EXPECT_EQ(Screen.CursorColumn, 0);
}

// A and B land in columns 10 and 11, then C in column 1. Columns 2 to 9 keep the colour Clear gave
// them.
TEST_F(Console, CarriageReturnMovesWithoutPainting) {
    Colour(15, 1);
    Clear();
    Colour(12, 4);
    Locate(5, 10);
    Write("AB\rC");
    EXPECT_EQ(ScreenGlyphs(5, 5, 1, 12), Lines({"C        AB "}));
    EXPECT_EQ(ScreenColours(5, 5, 1, 12), Lines({"lbbbbbbbbllb"}));
    EXPECT_EQ(Screen.CursorColumn, 1);
}

// The backspace steps back to column 5 without erasing A, and the line feed keeps that column, so
// B lands right below A.
TEST_F(Console, ControlBytesChangeNoAttribute) {
    Colour(15, 1);
    Clear();
    Colour(12, 4);
    Locate(2, 5);
    Write("A\b\a\nB");
    EXPECT_EQ(ScreenGlyphs(2, 3, 4, 6), Lines({" A ", //
                                               " B "}));
    EXPECT_EQ(ScreenColours(2, 3, 4, 6), Lines({"blb", //
                                                "blb"}));
    EXPECT_EQ(Screen.PendingBells, 1);
}

TEST_F(Console, WriteLineEndsWithCarriageReturnAndLineFeed) {
    Locate(4, 30);
    WriteLine("X");
    EXPECT_EQ(Screen.CursorRow, 4);
    EXPECT_EQ(Screen.CursorColumn, 0);
}

TEST_F(Console, ClearBlanksTheRowsTheAdapterReports) {
    Screen.RowsMinusOne = 23; // the adapter says 24 rows
    Screen.Cells[24][0] = ScreenCell{'K', 0x07};
    Colour(15, 1);
    Locate(9, 9);
    Clear();
    EXPECT_EQ(CharacterAt(25, 1), 'K');
    EXPECT_EQ(AttributeAt(24, 80), 0x1F);
    EXPECT_EQ(Screen.CursorRow, 0);
    EXPECT_EQ(Screen.CursorColumn, 0);
}

// With no answer to the query, the count of 23 must be ignored: row 25 is blanked too, K included.
TEST_F(Console, ClearWithoutTheEgaAnswerBlanks25Rows) {
    Screen.AnswersEgaQuery = false;
    Screen.RowsMinusOne = 23;
    Screen.Cells[24][0] = ScreenCell{'K', 0x07};
    Colour(15, 1);
    Clear();
    EXPECT_EQ(CharacterAt(25, 1), ' ');
    EXPECT_EQ(AttributeAt(25, 80), 0x1F);
}

// Hiding sets bit 5, so 0x46 becomes 0x66. Showing clears bits 5 and 6 and keeps the start line,
// 6.
TEST_F(Console, HideAndShowCursorKeepTheShape) {
    Screen.CursorStart = 0x46;
    HideCursor();
    EXPECT_EQ(Screen.CursorStart, 0x66);
    EXPECT_TRUE(CursorHidden(Screen));
    ShowCursor();
    EXPECT_EQ(Screen.CursorStart, 0x06);
    EXPECT_EQ(Screen.CursorEnd, 7);
}

TEST_F(Console, PollKeyReturnsExtendedKeysWhole) {
    TypeKey(Memory.TypedAhead, 0, 0x48);
    TypeKey(Memory.TypedAhead, 'a');
    // The length is needed because the string starts with a zero byte, where a plain literal would
    // end.
    EXPECT_EQ(PollKey(), std::string("\0\x48", 2));
    EXPECT_EQ(PollKey(), "a");
    EXPECT_EQ(PollKey(), "");
}

TEST_F(Console, BeepRingsTheBell) {
    Beep();
    EXPECT_EQ(Screen.PendingBells, 1);
}

} // namespace
