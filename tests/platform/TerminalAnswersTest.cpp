#include <gtest/gtest.h>

#include <string>

#include "platform/TerminalAnswers.h"

namespace {

// What terminals send back to the questions, as captured from them.
const std::string KittyAnswers = "\x1b_Gi=31;OK\x1b\\\x1bP>|kitty(0.26.5)\x1b\\\x1b[?62;c";
const std::string SixelAnswers = "\x1bP>|XTerm(379)\x1b\\\x1b[6;17;9t\x1b[?63;1;2;4;6;9;15;22c";
const std::string TmuxAnswers = "\x1bP>|tmux 3.3a\x1b\\\x1b[?1;2c";

struct Heard {
    TerminalAnswers Answers;
    std::string Keys;
    bool Listening = false;
};

// Feeds input in pieces of the given size (0: all at once).
Heard Hear(const std::string& input, size_t piece = 0) {
    TerminalAnswerParser parser;
    parser.Listen();
    const size_t step = piece == 0 ? input.size() : piece;
    for (size_t at = 0; at < input.size(); at += step)
        parser.Feed(input.data() + at, std::min(step, input.size() - at));
    return {parser.Answers(), parser.TakeKeys(), parser.Listening()};
}

TEST(TerminalAnswers, ReadsWhatEachTerminalSaysInWholeOrInPieces) {
    for (size_t piece : {0, 1, 3}) {
        const Heard kitty = Hear(KittyAnswers, piece);
        EXPECT_TRUE(kitty.Answers.Answered);
        EXPECT_TRUE(kitty.Answers.KittyGraphics);
        EXPECT_FALSE(kitty.Answers.Sixel);
        EXPECT_EQ(kitty.Answers.Version, "kitty(0.26.5)");
        EXPECT_EQ(kitty.Keys, "");
        EXPECT_FALSE(kitty.Listening) << "the device attributes end the answers";

        const Heard sixel = Hear(SixelAnswers, piece);
        EXPECT_TRUE(sixel.Answers.Sixel);
        EXPECT_FALSE(sixel.Answers.KittyGraphics);
        EXPECT_EQ(sixel.Answers.Version, "XTerm(379)");
        EXPECT_EQ(sixel.Answers.CellWidth, 9);
        EXPECT_EQ(sixel.Answers.CellHeight, 17);
        EXPECT_EQ(sixel.Keys, "");

        const Heard tmux = Hear(TmuxAnswers, piece);
        EXPECT_TRUE(tmux.Answers.Answered);
        EXPECT_FALSE(tmux.Answers.Sixel) << "2 is not 4, nor is 22 or 14";
        EXPECT_EQ(tmux.Answers.CellWidth, 0);
    }
}

TEST(TerminalAnswers, PassesKeysTypedBetweenTheAnswersOnInOrder) {
    // Letters, an arrow, F1 (ESC O P), Alt+x and a lone Esc among the answers.
    const Heard heard = Hear("a\x1b_Gi=31;OK\x1b\\b\x1b[A\x1bOP\x1bx\x1b\x1b[?62;4c");
    EXPECT_EQ(heard.Keys, "ab\x1b[A\x1bOP\x1bx\x1b");
    EXPECT_TRUE(heard.Answers.KittyGraphics);
    EXPECT_TRUE(heard.Answers.Sixel);
}

TEST(TerminalAnswers, TakesNothingButKeysBeforeListeningAndAfterTheLastAnswer) {
    TerminalAnswerParser parser;
    const std::string early = "x\x1b[?62;4c";
    parser.Feed(early.data(), early.size());
    EXPECT_EQ(parser.TakeKeys(), early);
    EXPECT_FALSE(parser.Answers().Answered);

    parser.Listen();
    const std::string answer = "\x1b[?62c\x1b_Gi=31;OK\x1b\\y";
    parser.Feed(answer.data(), answer.size());
    EXPECT_EQ(parser.TakeKeys(), "\x1b_Gi=31;OK\x1b\\y");
    EXPECT_FALSE(parser.Answers().KittyGraphics);
}

TEST(TerminalAnswers, HearsNoAnswerInWhatOnlyLooksLikeOne) {
    const struct {
        std::string Input;
        std::string Keys;
    } cases[] = {
        // kitty's refusal, and an answer to someone else's question.
        {"\x1b_Gi=31;ENOTSUPPORTED:no\x1b\\", ""},
        {"\x1b_Gi=7;OK\x1b\\", ""},
        // A cell size of nothing, and one with a word in it.
        {"\x1b[6;0;0t", ""},
        {"\x1b[6;x;9t", "\x1b[6;x;9t"},
        // Device attributes that are not numbers: a key, the answers go on.
        {"\x1b[?6:4c", "\x1b[?6:4c"},
    };
    for (const auto& test : cases) {
        const Heard heard = Hear(test.Input);
        EXPECT_FALSE(heard.Answers.KittyGraphics) << ::testing::PrintToString(test.Input);
        EXPECT_EQ(heard.Answers.CellWidth, 0);
        EXPECT_FALSE(heard.Answers.Answered);
        EXPECT_EQ(heard.Keys, test.Keys);
        EXPECT_TRUE(heard.Listening);
    }
}

TEST(TerminalAnswers, HoldsTheStartOfAnAnswerUntilAPauseSaysItWasTyped) {
    TerminalAnswerParser parser;
    parser.Listen();
    parser.Feed("\x1b", 1);
    EXPECT_TRUE(parser.Holding());
    EXPECT_EQ(parser.TakeKeys(), "");
    parser.PauseElapsed();
    EXPECT_FALSE(parser.Holding());
    EXPECT_EQ(parser.TakeKeys(), "\x1b") << "the Esc key";

    // A string that never ends is no answer: past any answer's length it is keys.
    const std::string endless = "\x1bP" + std::string(2000, 'z');
    parser.Feed(endless.data(), endless.size());
    EXPECT_FALSE(parser.Holding());
    EXPECT_EQ(parser.TakeKeys(), endless);
}

} // namespace
