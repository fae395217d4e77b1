/*
 * Checks the arithmetic that centres and pads text, the printing built on it, and the wait for a
 * key, which drops what was typed before it began.
 */
#include <gtest/gtest.h>

#include "console/Console.h"
#include "help/Layout.h"
#include "tests/support/KolmirasFixture.h"
#include "tests/support/ScreenText.h"

namespace {

class Layout : public KolmirasFixture {};

TEST_F(Layout, CenterColumnTable) {
    // The column is 41 minus half the length, rounded down: 31 gives 41 - 15 = 26. Nothing is
    // clamped, so 90 gives 41 - 45 = -4.
    const std::pair<int, int> cases[] = {{36, 23}, {31, 26}, {29, 27}, {27, 28}, {24, 29},
                                         {0, 41},  {1, 41},  {80, 1},  {90, -4}};
    for (auto [length, column] : cases)
        EXPECT_EQ(CenterColumn(Text(static_cast<size_t>(length), 'x')), column) << length;
}

TEST_F(Layout, PadBothTable) {
    struct Case {
        int Width;
        Text Before, After;
    };
    // Blanks go on both sides at once, so an odd gap overshoots by one: 21 letters in 26 become
    // 27. Text already as wide as asked stays as it is.
    const Case cases[] = {
        {26, Text(21, 'x'), "   " + Text(21, 'x') + "   "},
        {24, Text(20, 'x'), "  " + Text(20, 'x') + "  "},
        {3, "abc", "abc"},
        {0, "", ""},
        {-5, "ab", "ab"},
        {1, "", "  "},
    };
    for (const Case& c : cases) {
        Text text = c.Before;
        PadBoth(static_cast<Integer>(c.Width), text);
        EXPECT_EQ(text, c.After) << c.Width << " '" << c.Before << "'";
    }
}

TEST_F(Layout, PrintCenteredLeavesTheCursorAfterTheText) {
    SetColour(14, 4);
    PrintCentered(10, "/t:5    (display for 5 seconds)");
    // 31 letters start at 41 - 15 = 26 and end at 56; columns 25 and 57 show that nothing was
    // drawn beside them.
    EXPECT_EQ(ScreenGlyphs(10, 10, 25, 57), Lines({" /t:5    (display for 5 seconds) "}));
    EXPECT_EQ(ScreenColours(10, 10, 25, 57), Lines({"." + std::string(31, 'y') + "."}));
    EXPECT_EQ(Screen.CursorRow, 9);
    EXPECT_EQ(Screen.CursorColumn, 56);
}

TEST_F(Layout, WaitForKeyIgnoresKeysTypedAhead) {
    TypeKey(Memory.TypedAhead, 'a');
    TypeKey(Memory.TypedAhead, 0, 0x48);
    TypeKey(Memory.TypedLater, 0, 0x3B);
    TypeKey(Memory.TypedLater, 'z');
    WaitForKey();
    // The wait ended on F1, with both its bytes taken; the next key stays.
    EXPECT_EQ(PollKey(), "z");
    EXPECT_EQ(Memory.EmptyPolls, 1);
}

TEST_F(Layout, WaitForKeyEndsWhenThereIsNoKeyboard) {
    Memory.NoKeyboard = true;
    WaitForKey();
    // Without a keyboard no key can end the wait, so it has to give up by itself after at most two
    // empty polls.
    EXPECT_LE(Memory.EmptyPolls, 2);
}

} // namespace
