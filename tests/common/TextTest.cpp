/*
 * Fixes the edge rules of the text helpers: positions count from 1, lengths are cut at the end of
 * the text, and VisibleText writes control characters as three octal digits.
 */
#include <gtest/gtest.h>

#include "common/Text.h"

namespace {

TEST(Text, PartsFollowTheEdgeRules) {
    EXPECT_EQ(Mid("ABCDE", 2), "BCDE");
    EXPECT_EQ(Mid("ABCDE", 0), "");
    EXPECT_EQ(Mid("ABCDE", 6), "");
    EXPECT_EQ(Mid("ABCDE", 5), "E");
    EXPECT_EQ(Mid("ABCDE", 2, 2), "BC");
    EXPECT_EQ(Mid("ABCDE", 4, 9), "DE");
    // A start of 0 is not moved up to 1: the result is empty whatever the length.
    EXPECT_EQ(Mid("ABCDE", 0, 3), "");
    EXPECT_EQ(Mid("ABCDE", 2, 0), "");
    EXPECT_EQ(Left("ABC", 5), "ABC");
    EXPECT_EQ(Left("ABC", 2), "AB");
    EXPECT_EQ(Left("ABC", -1), "");
}

TEST(Text, SearchCaseAndRepetition) {
    EXPECT_EQ(Instr("F:T:X", "T:"), 3);
    EXPECT_EQ(Instr("ABC", "?"), 0);
    // The characters just outside the letter ranges and the byte E9 stay as they are.
    EXPECT_EQ(UCase("az{`@\xe9"), "AZ{`@\xe9");
    EXPECT_EQ(Space(3), "   ");
    EXPECT_EQ(Space(-2), "");
    EXPECT_EQ(StringOf(3, "xy"), "xxx");
    EXPECT_EQ(StringOf(3, ""), "");
}

TEST(Text, OutsideTextShowsItsControlCharactersAsOctal) {
    const struct {
        const char* Raw;
        const char* Shown;
    } cases[] = {
        {"PLAIN.PCX", "PLAIN.PCX"},
        {"\033]2;owned\007.pcx", "\\033]2;owned\\007.pcx"},
        {"a\nb\tc\177", "a\\012b\\011c\\177"},
        {"caf\xc3\xa9 \xe2\x82\xac", "caf\xc3\xa9 \xe2\x82\xac"}, // UTF-8 letters stay
        {"x\xc2\x9b"
         "31m",
         "x\\302\\23331m"}, // C1 CSI in UTF-8
        {"end\xc2", "end\xc2"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(VisibleText(c.Raw), c.Shown) << c.Raw;
    // The explicit length keeps the zero byte and the b after it in the string.
    EXPECT_EQ(VisibleText(std::string("a\0b", 3)), "a\\000b");
}

} // namespace
