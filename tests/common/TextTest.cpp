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
    EXPECT_EQ(Mid("ABCDE", 0, 3), "");
    EXPECT_EQ(Mid("ABCDE", 2, 0), "");
    EXPECT_EQ(Left("ABC", 5), "ABC");
    EXPECT_EQ(Left("ABC", 2), "AB");
    EXPECT_EQ(Left("ABC", -1), "");
}

TEST(Text, SearchCaseAndRepetition) {
    EXPECT_EQ(Instr("F:T:X", "T:"), 3);
    EXPECT_EQ(Instr("ABC", "?"), 0);
    EXPECT_EQ(UCase("az{`@\xe9"), "AZ{`@\xe9");
    EXPECT_EQ(Space(3), "   ");
    EXPECT_EQ(Space(-2), "");
    EXPECT_EQ(StringOf(3, "xy"), "xxx");
    EXPECT_EQ(StringOf(3, ""), "");
}

} // namespace
