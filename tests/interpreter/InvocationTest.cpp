#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "interpreter/Invocation.h"

namespace {

// The interpreter's own arguments as main receives them, without argv[0].
bool Invoke(const std::vector<const char*>& arguments, TextBuffer& text, TextBuffer& error) {
    return CommandTextFromArguments(static_cast<int>(arguments.size()), arguments.data(), text,
                                    error);
}

TEST(Invocation, JoinsTheWordsAfterTheSwitch) {
    TextBuffer text("OLD");
    TextBuffer error;
    ASSERT_TRUE(Invoke({"/C", "VORKA.EXE/w:300 LOGO.PCX>nul"}, text, error));
    EXPECT_STREQ(text.CString(), "VORKA.EXE/w:300 LOGO.PCX>nul");
    ASSERT_TRUE(Invoke({"/c", "VORKA.EXE", "/w:300", "A  B"}, text, error));
    EXPECT_STREQ(text.CString(), "VORKA.EXE /w:300 A  B");
    ASSERT_TRUE(Invoke({"/C"}, text, error));
    EXPECT_STREQ(text.CString(), "");
}

TEST(Invocation, RefusesAMissingOrUnknownSwitch) {
    struct Case {
        std::vector<const char*> Arguments;
        std::string MessageStart;
    };
    for (const Case& c : {Case{{}, "Missing /C switch"}, Case{{"VORKA.EXE"}, "Missing /C switch"},
                          Case{{"/K", "VORKA.EXE"}, "Invalid switch - /K"},
                          Case{{"/CVORKA.EXE"}, "Invalid switch - /CVORKA.EXE"}}) {
        TextBuffer text("UNTOUCHED");
        TextBuffer error;
        EXPECT_FALSE(Invoke(c.Arguments, text, error));
        std::string message = error.CString();
        EXPECT_EQ(message.rfind(c.MessageStart, 0), 0u) << message;
        EXPECT_NE(message.find("kolmiras-command /C COMMAND"), std::string::npos) << message;
        EXPECT_STREQ(text.CString(), "UNTOUCHED");
    }
}

} // namespace
