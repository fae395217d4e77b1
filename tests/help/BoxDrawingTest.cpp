/*
 * Draws boxes on the test screen and compares glyphs, colours and cursor with pictures written out
 * in the tests. Every test starts from a blue screen with white on red selected, so in the colour
 * maps 'b' marks cells the box left alone and 'w' marks its own. The expected sizes follow from
 * the arguments: the width is the text length plus 6, the height is the last argument plus 3
 * unless that is negative, and column 0 asks for centring.
 */
#include <gtest/gtest.h>

#include "console/Console.h"
#include "help/BoxDrawing.h"
#include "tests/support/KolmirasFixture.h"
#include "tests/support/ScreenText.h"

namespace {

// Box glyphs take several bytes in UTF-8, so the string constructor that repeats one char cannot
// build these lines.
std::string Repeated(const std::string& glyph, int count) {
    std::string text;
    for (int i = 0; i < count; ++i)
        text += glyph;
    return text;
}

class BoxDrawing : public KolmirasFixture {
  protected:
    void SetUp() override {
        KolmirasFixture::SetUp();
        // The order matters: Clear() fills the screen with the blue set before it, and the red set
        // after it is left for the box.
        Colour(15, 1);
        Clear();
        Colour(15, 4);
    }
};

TEST_F(BoxDrawing, StylesUseTheirPieces) {
    struct Case {
        int Style;
        std::string Box; // columns 9 to 17 of rows 3 to 5
    };
    const Case cases[] = {
        {1, Lines({" ┌─────┐ ", //
                   " │  x  │ ", //
                   " └─────┘ "})},
        {2, Lines({" ╒═════╕ ", //
                   " │  x  │ ", //
                   " ╘═════╛ "})},
        {3, Lines({" ╓─────╖ ", //
                   " ║  x  ║ ", //
                   " ╙─────╜ "})},
        {4, Lines({" ╔═════╗ ", //
                   " ║  x  ║ ", //
                   " ╚═════╝ "})},
        {5, Lines({" █▀▀▀▀▀█ ", //
                   " █  x  █ ", //
                   " █▄▄▄▄▄█ "})},
        // Any other style draws blanks in the box's colours.
        {0, Lines({"         ", "    x    ", "         "})},
        {6, Lines({"         ", "    x    ", "         "})},
        {7, Lines({"         ", "    x    ", "         "})},
        {-1, Lines({"         ", "    x    ", "         "})},
    };
    // One letter plus 6 makes 7 columns, 10 to 16; columns 9 and 17 stay blue and would show a box
    // that is too wide.
    const std::string colours = Lines({"bwwwwwwwb", //
                                       "bwwwwwwwb", //
                                       "bwwwwwwwb"});
    for (const Case& c : cases) {
        // Clears the box of the case before, so its glyphs cannot count for this one.
        SetUp();
        Text text = "x";
        DrawBox(3, 10, text, static_cast<Integer>(c.Style), 0);
        EXPECT_EQ(ScreenGlyphs(3, 5, 9, 17), c.Box) << "style " << c.Style;
        EXPECT_EQ(ScreenColours(3, 5, 9, 17), colours) << "style " << c.Style;
    }
}

TEST_F(BoxDrawing, CentredSolidPanel) {
    Text text = Space(30);
    // 30 + 6 = 36 columns, starting at 41 - 18 = 23; 6 + 3 = 9 rows, 8 to 16.
    DrawBox(8, 0, text, 5, 6);
    const std::string side = "█" + std::string(34, ' ') + "█";
    EXPECT_EQ(ScreenGlyphs(8, 16, 23, 58),
              Lines({"█▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀█", side, side, side, side, side, side,
                     side, "█▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄█"}));
    // Red from row 8 to 16 and column 23 to 58, blue everywhere else.
    const std::string panelRow = std::string(22, 'b') + std::string(36, 'w') + std::string(22, 'b');
    std::string colours = Filled(7, 'b');
    for (int row = 8; row <= 16; ++row)
        colours += panelRow + "\n";
    EXPECT_EQ(ScreenColours(), colours + Filled(9, 'b'));
    // Counted from 0: this is row 16, column 59, just after the bottom right corner.
    EXPECT_EQ(Screen.CursorRow, 15);
    EXPECT_EQ(Screen.CursorColumn, 58);
}

TEST_F(BoxDrawing, EmptyTextGivesASixColumnBox) {
    Text text;
    // One line on top of the text's own row gives two rows inside the frame, 1 + 3 = 4 in all.
    DrawBox(2, 5, text, 1, 1);
    EXPECT_EQ(ScreenGlyphs(2, 5, 5, 10), Lines({"┌────┐", //
                                                "│    │", //
                                                "│    │", //
                                                "└────┘"}));
}

TEST_F(BoxDrawing, LongTextIsCutInTheCallersVariable) {
    Text text(70, 'w');
    DrawBox(1, 0, text, 1, 0);
    // The text is passed by reference and cut from 70 letters to 60, and the box is sized from
    // what is left.
    EXPECT_EQ(text, Text(60, 'w'));
    // 66 columns wide, centred from column 41 - 33 = 8.
    EXPECT_EQ(ScreenGlyphs(1, 1, 7, 74), Lines({" ┌" + Repeated("─", 64) + "┐ "}));
    EXPECT_EQ(ScreenColours(1, 1, 7, 74), Lines({"b" + std::string(66, 'w') + "b"}));
}

TEST_F(BoxDrawing, NegativeLinesPutTheBottomRightUnderTheTop) {
    // Both values give the same two rows, with no text between them; row 7 stays blue.
    for (int lines : {-1, -7}) {
        SetUp();
        Text text = "ab";
        DrawBox(5, 3, text, 4, static_cast<Integer>(lines));
        EXPECT_EQ(ScreenGlyphs(5, 7, 3, 10), Lines({"╔══════╗", //
                                                    "╚══════╝", //
                                                    "        "}));
        EXPECT_EQ(ScreenColours(5, 7, 3, 10), Lines({"wwwwwwww", "wwwwwwww", "bbbbbbbb"}));
    }
}

TEST_F(BoxDrawing, BottomLineOnTheLastRowScrollsTheScreen) {
    Text text = "ab";
    // Three rows from row 23 put the bottom line on row 25, the last one.
    DrawBox(23, 3, text, 1, 0);
    // The line end after the bottom line scrolled everything up by one row.
    EXPECT_EQ(ScreenGlyphs(22, 25, 3, 10), Lines({"┌──────┐", //
                                                  "│  ab  │", //
                                                  "└──────┘", //
                                                  "        "}));
    EXPECT_EQ(RowText(25), Text(80, ' '));
    EXPECT_EQ(Screen.CursorRow, 24);
    EXPECT_EQ(Screen.CursorColumn, 0);
}

} // namespace
