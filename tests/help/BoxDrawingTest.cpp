#include <gtest/gtest.h>

#include "console/Console.h"
#include "help/BoxDrawing.h"
#include "tests/support/KolmirasFixture.h"
#include "tests/support/ScreenText.h"

namespace {

class BoxDrawing : public KolmirasFixture {
  protected:
    void SetUp() override {
        KolmirasFixture::SetUp();
        Colour(15, 1);
        Clear();
        Colour(15, 4);
    }
};

Text Bytes(std::initializer_list<int> bytes) {
    Text text;
    for (int b : bytes)
        text += static_cast<char>(b);
    return text;
}

TEST_F(BoxDrawing, StylesUseTheirPieces) {
    struct Case {
        int Style;
        Text Top, Inner, Bottom;
    };
    const Case cases[] = {
        {1, Bytes({0xDA, 0xC4, 0xC4, 0xC4, 0xC4, 0xC4, 0xBF}),
         Bytes({0xB3}) + "  x  " + Bytes({0xB3}),
         Bytes({0xC0, 0xC4, 0xC4, 0xC4, 0xC4, 0xC4, 0xD9})},
        {2, Bytes({0xD5, 0xCD, 0xCD, 0xCD, 0xCD, 0xCD, 0xB8}),
         Bytes({0xB3}) + "  x  " + Bytes({0xB3}),
         Bytes({0xD4, 0xCD, 0xCD, 0xCD, 0xCD, 0xCD, 0xBE})},
        {3, Bytes({0xD6, 0xC4, 0xC4, 0xC4, 0xC4, 0xC4, 0xB7}),
         Bytes({0xBA}) + "  x  " + Bytes({0xBA}),
         Bytes({0xD3, 0xC4, 0xC4, 0xC4, 0xC4, 0xC4, 0xBD})},
        {4, Bytes({0xC9, 0xCD, 0xCD, 0xCD, 0xCD, 0xCD, 0xBB}),
         Bytes({0xBA}) + "  x  " + Bytes({0xBA}),
         Bytes({0xC8, 0xCD, 0xCD, 0xCD, 0xCD, 0xCD, 0xBC})},
        {5, Bytes({0xDB, 0xDF, 0xDF, 0xDF, 0xDF, 0xDF, 0xDB}),
         Bytes({0xDB}) + "  x  " + Bytes({0xDB}),
         Bytes({0xDB, 0xDC, 0xDC, 0xDC, 0xDC, 0xDC, 0xDB})},
        {0, Text(7, ' '), "   x   ", Text(7, ' ')},
        {6, Text(7, ' '), "   x   ", Text(7, ' ')},
        {7, Text(7, ' '), "   x   ", Text(7, ' ')},
        {-1, Text(7, ' '), "   x   ", Text(7, ' ')},
    };
    for (const Case& c : cases) {
        SetUp();
        Text text = "x";
        DrawBox(3, 10, text, static_cast<Integer>(c.Style), 0);
        EXPECT_EQ(RowText(3, 10, 16), c.Top) << "style " << c.Style;
        EXPECT_EQ(RowText(4, 10, 16), c.Inner) << "style " << c.Style;
        EXPECT_EQ(RowText(5, 10, 16), c.Bottom) << "style " << c.Style;
        EXPECT_EQ(AttributeAt(4, 12), 0x4F);
        EXPECT_EQ(AttributeAt(4, 17), 0x1F) << "nothing drawn past the box";
    }
    EXPECT_EQ(BoxPieces.size(), 48u);
}

TEST_F(BoxDrawing, CentredSolidPanel) {
    Text text = Space(30);
    DrawBox(8, 0, text, 5, 6);
    for (int row = 1; row <= 25; ++row) {
        for (int column = 1; column <= 80; ++column) {
            bool inside = row >= 8 && row <= 16 && column >= 23 && column <= 58;
            ASSERT_EQ(AttributeAt(row, column), inside ? 0x4F : 0x1F) << row << "," << column;
        }
    }
    EXPECT_EQ(RowText(8, 23, 58), "\xdb" + Text(34, '\xdf') + "\xdb");
    EXPECT_EQ(RowText(12, 23, 58), "\xdb" + Text(34, ' ') + "\xdb");
    EXPECT_EQ(RowText(16, 23, 58), "\xdb" + Text(34, '\xdc') + "\xdb");
    EXPECT_EQ(Screen.CursorRow, 15);
    EXPECT_EQ(Screen.CursorColumn, 58);
}

TEST_F(BoxDrawing, EmptyTextGivesASixColumnBox) {
    Text text;
    DrawBox(2, 5, text, 1, 1);
    EXPECT_EQ(RowText(3, 5, 10), "\xb3    \xb3");
    EXPECT_EQ(RowText(4, 5, 10), "\xb3    \xb3");
    EXPECT_EQ(RowText(5, 5, 10), "\xc0\xc4\xc4\xc4\xc4\xd9");
}

TEST_F(BoxDrawing, LongTextIsCutInTheCallersVariable) {
    Text text(70, 'w');
    DrawBox(1, 0, text, 1, 0);
    EXPECT_EQ(text, Text(60, 'w'));
    // 66 columns wide, centred from column 41 - 33 = 8.
    EXPECT_EQ(CharacterAt(1, 8), 0xDA);
    EXPECT_EQ(CharacterAt(1, 73), 0xBF);
    EXPECT_EQ(AttributeAt(1, 7), 0x1F);
    EXPECT_EQ(AttributeAt(1, 74), 0x1F);
}

TEST_F(BoxDrawing, NegativeLinesPutTheBottomRightUnderTheTop) {
    for (int lines : {-1, -7}) {
        SetUp();
        Text text = "ab";
        DrawBox(5, 3, text, 4, static_cast<Integer>(lines));
        EXPECT_EQ(RowText(5, 3, 10), "\xc9\xcd\xcd\xcd\xcd\xcd\xcd\xbb");
        EXPECT_EQ(RowText(6, 3, 10), "\xc8\xcd\xcd\xcd\xcd\xcd\xcd\xbc");
        EXPECT_EQ(AttributeAt(7, 3), 0x1F);
    }
}

TEST_F(BoxDrawing, BottomLineOnTheLastRowScrollsTheScreen) {
    Text text = "ab";
    DrawBox(23, 3, text, 1, 0);
    // The line end after the bottom line scrolled everything up by one row.
    EXPECT_EQ(RowText(22, 3, 10), "\xda\xc4\xc4\xc4\xc4\xc4\xc4\xbf");
    EXPECT_EQ(RowText(23, 3, 10), "\xb3  ab  \xb3");
    EXPECT_EQ(RowText(24, 3, 10), "\xc0\xc4\xc4\xc4\xc4\xc4\xc4\xd9");
    EXPECT_EQ(RowText(25), Text(80, ' '));
    EXPECT_EQ(Screen.CursorRow, 24);
    EXPECT_EQ(Screen.CursorColumn, 0);
}

} // namespace
