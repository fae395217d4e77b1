#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "interpreter/Invocation.h"

namespace {

TEST(Invocation, JoinsTheWordsAfterTheSwitch) {
    std::string text = "OLD";
    std::string error;
    ASSERT_TRUE(CommandTextFromArguments({"/C", "VORKA.EXE/w:300 LOGO.PCX>nul"}, text, error));
    EXPECT_EQ(text, "VORKA.EXE/w:300 LOGO.PCX>nul");
    ASSERT_TRUE(CommandTextFromArguments({"/c", "VORKA.EXE", "/w:300", "A  B"}, text, error));
    EXPECT_EQ(text, "VORKA.EXE /w:300 A  B");
    ASSERT_TRUE(CommandTextFromArguments({"/C"}, text, error));
    EXPECT_EQ(text, "");
}

TEST(Invocation, RefusesAMissingOrUnknownSwitch) {
    struct Case {
        std::vector<std::string> Arguments;
        std::string MessageStart;
    };
    for (const Case& c : {Case{{}, "Missing /C switch"}, Case{{"VORKA.EXE"}, "Missing /C switch"},
                          Case{{"/K", "VORKA.EXE"}, "Invalid switch - /K"},
                          Case{{"/CVORKA.EXE"}, "Invalid switch - /CVORKA.EXE"}}) {
        std::string text = "UNTOUCHED";
        std::string error;
        EXPECT_FALSE(CommandTextFromArguments(c.Arguments, text, error));
        EXPECT_EQ(error.rfind(c.MessageStart, 0), 0u) << error;
        EXPECT_NE(error.find("kolmiras-command /C COMMAND"), std::string::npos) << error;
        EXPECT_EQ(text, "UNTOUCHED");
    }
}

} // namespace
