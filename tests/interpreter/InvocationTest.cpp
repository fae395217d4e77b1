/*
 * Checks how the interpreter turns its own arguments into the text of one command, or refuses them
 * with a message. The cases go through Invoke, which passes a vector on as the count and pointer
 * that main would get. Accepted arguments replace the text, while refused ones leave it as it was
 * and fill the error.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "interpreter/Invocation.h"

namespace {

// The interpreter's own arguments as main receives them, without argv[0].
bool Invoke(const std::vector<const char*>& arguments, std::string& text, std::string& error) {
    return CommandTextFromArguments(static_cast<int>(arguments.size()), arguments.data(), text,
                                    error);
}

TEST(Invocation, JoinsTheWordsAfterTheSwitch) {
    // The old content shows that the result replaces the text and is not added to it.
    std::string text = "OLD";
    std::string error;
    ASSERT_TRUE(Invoke({"/C", "VORKA.EXE/w:300 LOGO.PCX>nul"}, text, error));
    EXPECT_EQ(text, "VORKA.EXE/w:300 LOGO.PCX>nul");
    // Words are joined by one blank, while the two blanks inside "A  B" stay.
    ASSERT_TRUE(Invoke({"/c", "VORKA.EXE", "/w:300", "A  B"}, text, error));
    EXPECT_EQ(text, "VORKA.EXE /w:300 A  B");
    ASSERT_TRUE(Invoke({"/C"}, text, error));
    EXPECT_EQ(text, "");
}

TEST(Invocation, RefusesAMissingOrUnknownSwitch) {
    struct Case {
        std::vector<const char*> Arguments;
        std::string MessageStart;
    };
    for (const Case& c : {Case{{}, "Missing /C switch"}, Case{{"VORKA.EXE"}, "Missing /C switch"},
                          Case{{"/K", "VORKA.EXE"}, "Invalid switch - /K"},
                          Case{{"/CVORKA.EXE"}, "Invalid switch - /CVORKA.EXE"},
                          // Control characters of a switch are shown, not sent.
                          Case{{"/\033]2;T\a"}, "Invalid switch - /\\033]2;T\\007;"}}) {
        std::string text = "UNTOUCHED";
        std::string error;
        EXPECT_FALSE(Invoke(c.Arguments, text, error));
        // rfind with position 0 matches at the start alone, so this is a prefix test.
        EXPECT_EQ(error.rfind(c.MessageStart, 0), 0u) << error;
        EXPECT_NE(error.find("kolmiras-command /C COMMAND"), std::string::npos) << error;
        EXPECT_EQ(text, "UNTOUCHED");
    }
}

} // namespace
