/*
 * Paints a screen model through PresentScreen, feeds the text it returns to an emulated terminal
 * and checks the cells, cursor and bells that result, or the text itself. Shown hands the same
 * Frame to PresentScreen on each call, so a second Present of an unchanged screen sends nothing.
 * Model cells count from 0 and terminal cells from 1, so expected positions are shifted by one,
 * plus any margin. The last test covers the code page 437 glyphs on their own.
 */
#include <gtest/gtest.h>

#include <map>

#include "platform/Cp437.h"
#include "platform/Presenter.h"
#include "tests/support/VtScreen.h"

namespace {

std::string Glyph(unsigned char byte) {
    std::string glyph;
    AppendCp437AsUtf8(glyph, byte);
    return glyph;
}

// The code point of one glyph in UTF-8 of up to three bytes.
unsigned long CodePointOf(const std::string& glyph) {
    const unsigned char lead = static_cast<unsigned char>(glyph[0]);
    if (glyph.size() == 1)
        return lead;
    // The lead byte keeps 5 payload bits in a two-byte glyph and 4 in a three-byte one; each later
    // byte adds 6. U+2588 is E2 96 88: 2, then 96h, then 2588h.
    unsigned long codePoint = glyph.size() == 2 ? lead & 0x1Fu : lead & 0x0Fu;
    for (size_t i = 1; i < glyph.size(); ++i)
        codePoint = (codePoint << 6) | (static_cast<unsigned char>(glyph[i]) & 0x3Fu);
    return codePoint;
}

ScreenModel BlueScreenWithText() {
    ScreenModel screen;
    // Attributes hold the foreground in bits 0-3, the background in bits 4-6 and blinking in bit
    // 7: 1Fh is white (15) on blue (1), 8Fh blinking white on black.
    for (auto& row : screen.Cells)
        for (auto& cell : row)
            cell = ScreenCell{' ', 0x1F};
    screen.MarginAttribute = 0x1F;
    screen.Cells[0][0] = ScreenCell{0xDB, 0x4F};
    screen.Cells[7][22] = ScreenCell{0xDF, 0x4E};
    screen.Cells[24][79] = ScreenCell{'Z', 0x8F};
    screen.Cells[12][40] = ScreenCell{0x06, 0x4C};
    screen.CursorStart |= 0x20;
    return screen;
}

struct Shown {
    VtScreen Terminal;
    PresentedFrame Frame;
    std::string Last;

    Shown(int rows, int columns) : Terminal(rows, columns) {}
    void Present(const ScreenModel& screen, ColourDepth colours = ColourDepth::Sixteen,
                 int bells = 0) {
        TerminalLook look{Terminal.Rows, Terminal.Columns, colours};
        Last = PresentScreen(screen, Frame, look, bells);
        // The terminal must take every text in turn: Frame moves on with each call, and a later
        // text may hold only the differences from it.
        Terminal.Apply(Last);
    }
};

TEST(Presenter, ShowsEveryCellWithItsGlyphAndColours) {
    ScreenModel screen = BlueScreenWithText();
    Shown shown(25, 80);
    shown.Present(screen);
    EXPECT_EQ(shown.Terminal.Problems, 0);
    const VtCell& corner = shown.Terminal.At(1, 1);
    EXPECT_EQ(corner.Glyph, "\u2588");
    EXPECT_EQ(corner.Foreground, "97");
    EXPECT_EQ(corner.Background, "41");
    EXPECT_EQ(shown.Terminal.At(8, 23).Glyph, "\u2580");
    EXPECT_EQ(shown.Terminal.At(8, 23).Foreground, "93");
    EXPECT_EQ(shown.Terminal.At(13, 41).Glyph, "\u2660");
    EXPECT_EQ(shown.Terminal.At(13, 41).Foreground, "91");
    const VtCell& blinking = shown.Terminal.At(25, 80);
    EXPECT_TRUE(blinking.Blink);
    EXPECT_EQ(blinking.Foreground, "97");
    EXPECT_EQ(blinking.Background, "40");
    EXPECT_EQ(shown.Terminal.At(2, 2).Background, "44");
    EXPECT_FALSE(shown.Terminal.CursorVisible);
}

TEST(Presenter, UsesTheCgaPaletteInTrueColour) {
    ScreenModel screen = BlueScreenWithText();
    screen.Cells[1][1] = ScreenCell{'b', 0x16};
    Shown shown(25, 80);
    shown.Present(screen, ColourDepth::Full);
    EXPECT_EQ(shown.Terminal.At(2, 2).Foreground, "38;2;170;85;0");
    EXPECT_EQ(shown.Terminal.At(2, 2).Background, "48;2;0;0;170");
    EXPECT_EQ(shown.Terminal.At(8, 23).Foreground, "38;2;255;255;85");
}

// Without 24-bit colour, the PC's colours come from the 256-colour cube and
// grey ramp (entries 16-255, the same on every terminal), so that light red on
// red reads as it did on the PC and not in the terminal's two reds.
TEST(Presenter, TakesThePcColoursFromThe256ColourCube) {
    // The nearest entries worked out by hand: cube levels 0, 95, 135, 175, 215,
    // 255 and greys 8, 18 ... 238. Light grey and dark grey are greys.
    const int nearest[16] = {16,  19, 34, 37, 124, 127, 130, 248,
                             240, 63, 83, 87, 203, 207, 227, 231};
    ScreenModel screen = BlueScreenWithText();
    // The background has only three bits, since the fourth means blinking, so colour 12 becomes
    // 4Ch, light red on red, and its background is expected as nearest[12 & 7], entry 124.
    for (int colour = 0; colour < 16; ++colour)
        screen.Cells[2][colour] =
            ScreenCell{'x', static_cast<unsigned char>(colour | (colour & 7) << 4)};
    screen.Cells[3][0] = ScreenCell{'x', 0xCC}; // blinking light red on red
    Shown shown(25, 80);
    shown.Present(screen, ColourDepth::Palette256);
    EXPECT_EQ(shown.Terminal.Problems, 0);
    for (int colour = 0; colour < 16; ++colour) {
        const VtCell& cell = shown.Terminal.At(3, colour + 1);
        EXPECT_EQ(cell.Foreground, "38;5;" + std::to_string(nearest[colour])) << colour;
        EXPECT_EQ(cell.Background, "48;5;" + std::to_string(nearest[colour & 7])) << colour;
    }
    const VtCell& example = shown.Terminal.At(4, 1);
    // Light red 255,85,85 is nearest to cube levels 5,1,1, and 16 + 36*5 + 6*1 + 1 = 203; red
    // 170,0,0 is nearest to levels 3,0,0, and 16 + 36*3 = 124.
    EXPECT_EQ(example.Foreground, "38;5;203");
    EXPECT_EQ(example.Background, "48;5;124");
    EXPECT_TRUE(example.Blink);
    EXPECT_EQ(shown.Terminal.At(1, 2).Background, "48;5;19") << "the blue screen";
}

TEST(Presenter, CentresTheScreenInALargerWindowWithTheClearedBackground) {
    ScreenModel screen = BlueScreenWithText();
    Shown shown(31, 100);
    shown.Present(screen);
    EXPECT_EQ(shown.Terminal.Problems, 0);
    // The margins are (31 - 25) / 2 = 3 rows and (100 - 80) / 2 = 10 columns, so model cell 0,0
    // lands at 4,11 and 24,79 at 28,90.
    EXPECT_EQ(shown.Terminal.At(4, 11).Glyph, "\u2588");
    EXPECT_EQ(shown.Terminal.At(1, 1).Background, "44");
    EXPECT_EQ(shown.Terminal.At(31, 100).Background, "44");
    EXPECT_EQ(shown.Terminal.At(28, 90).Glyph, "Z");
}

TEST(Presenter, PaintsTheMarginEvenWhereEraseIgnoresTheBackground) {
    ScreenModel screen = BlueScreenWithText();
    Shown shown(31, 100);
    shown.Terminal.EraseUsesBackground = false;
    shown.Present(screen);
    EXPECT_EQ(shown.Terminal.Problems, 0);
    for (auto [row, column] : {std::pair{1, 1}, {31, 100}, {15, 5}, {15, 95}, {2, 50}})
        EXPECT_EQ(shown.Terminal.At(row, column).Background, "44") << row << "," << column;
    // Only a change is sent afterwards, not the margin again.
    screen.Cells[0][1] = ScreenCell{'M', 0x1F};
    shown.Present(screen);
    EXPECT_LT(shown.Last.size(), 40u);
}

TEST(Presenter, ShowsTheTopLeftPartInASmallerWindow) {
    ScreenModel screen = BlueScreenWithText();
    Shown shown(24, 80);
    shown.Present(screen);
    EXPECT_EQ(shown.Terminal.Problems, 0);
    EXPECT_EQ(shown.Terminal.At(1, 1).Glyph, "\u2588");
    // Row 25 must not even be addressed: a terminal clamps the position to its last row, and the
    // text would overwrite row 24.
    EXPECT_EQ(shown.Last.find("\x1b[25;"), std::string::npos);
}

TEST(Presenter, SendsOnlyWhatChanged) {
    ScreenModel screen = BlueScreenWithText();
    Shown shown(25, 80);
    shown.Present(screen);
    shown.Present(screen);
    EXPECT_EQ(shown.Last, "");
    screen.Cells[9][29] = ScreenCell{'Q', 0x4E};
    shown.Present(screen);
    // Hide the cursor, go to row 10, column 30 (model 9,29), then set yellow on red for 4Eh; the
    // leading 0 drops whatever attributes were still on.
    EXPECT_EQ(shown.Last, "\x1b[?25l\x1b[10;30H\x1b[0;93;41mQ");
    EXPECT_EQ(shown.Terminal.At(10, 30).Glyph, "Q");
}

TEST(Presenter, PlacesTheVisibleCursorAndRingsBellsAfterDrawing) {
    ScreenModel screen = BlueScreenWithText();
    screen.CursorStart = 6;
    screen.CursorRow = 13;
    screen.CursorColumn = 55;
    Shown shown(27, 80);
    shown.Present(screen, ColourDepth::Sixteen, 1);
    EXPECT_TRUE(shown.Terminal.CursorVisible);
    // One margin row above, (27 - 25) / 2, and counting from 1 turn row 13 into 15; with no side
    // margin column 55 becomes 56.
    EXPECT_EQ(shown.Terminal.CursorRow, 15);
    EXPECT_EQ(shown.Terminal.CursorColumn, 56);
    EXPECT_EQ(shown.Terminal.Bells, 1);
    EXPECT_EQ(shown.Last.back(), '\a');
}

TEST(Presenter, RepaintsEverythingWhenTheWindowChanges) {
    ScreenModel screen = BlueScreenWithText();
    Shown small(25, 80);
    small.Present(screen);
    Shown large(30, 90);
    // The copied frame says this screen is already shown, while the new terminal is blank.
    // Compared cell by cell nothing would be sent, so the changed size has to force a full
    // repaint.
    large.Frame = small.Frame;
    large.Present(screen);
    EXPECT_EQ(large.Terminal.Problems, 0);
    EXPECT_EQ(large.Terminal.At(3, 6).Glyph, "\u2588");
}

TEST(Cp437, MapsEveryByteToOneGlyph) {
    EXPECT_EQ(Glyph(0xDB), "\u2588");
    EXPECT_EQ(Glyph(0xDC), "\u2584");
    EXPECT_EQ(Glyph(0xDF), "\u2580");
    EXPECT_EQ(Glyph(0x01), "\u263A");
    EXPECT_EQ(Glyph('A'), "A");
    EXPECT_EQ(Glyph(0x00), " ");
    // Two characters that looked alike could not be told apart on the screen:
    // only 00h shows as the blank of 20h. Every glyph leads back to its byte.
    std::map<std::string, int> byteOfGlyph;
    for (int byte = 0x01; byte < 256; ++byte) {
        const std::string glyph = Glyph(static_cast<unsigned char>(byte));
        EXPECT_TRUE(byteOfGlyph.emplace(glyph, byte).second)
            << std::hex << byte << " looks like " << byteOfGlyph[glyph];
        // Bytes 01h-1Fh and 7Fh are tested for a glyph of their own but not for the way back.
        if (byte >= 0x20 && byte != 0x7F) {
            EXPECT_EQ(Cp437FromCodePoint(CodePointOf(glyph)), byte) << std::hex << byte;
        }
    }
    EXPECT_EQ(Cp437FromCodePoint(0x2588), 0xDB);
    EXPECT_EQ(Cp437FromCodePoint(0x1F600), -1);
}

} // namespace
