/*
 * Tests the choice between graphics and block symbols, and of the colours for them. NeedsAnswers
 * tells from the switches whether the terminal has to be asked, ChooseOutputMode weighs switches,
 * answers and environment and records a reason for each choice, and DescribeOutputMode turns the
 * result into text for the user. The answers are built by hand and the environment is a fake, so
 * the outcome does not depend on the terminal the tests run in.
 */
#include "viewer/OutputMode.h"

#include <gtest/gtest.h>

#include "tests/support/FakeEnvironment.h"

namespace {

// A terminal that replied. The version is the name it gave for itself; left empty, there is no
// name to judge by and the choice falls to the other answers and the environment.
TerminalAnswers Answered(bool sixel, bool kitty, const std::string& version = "") {
    TerminalAnswers answers;
    answers.Asked = true;
    answers.Answered = true;
    answers.Sixel = sixel;
    answers.KittyGraphics = kitty;
    answers.Version = version;
    return answers;
}

// Asked without Answered: a terminal was there but stayed silent. The reasons keep this apart from
// NoTerminal, with "did not answer" for the one and "there is no terminal to ask" for the other.
TerminalAnswers Unanswered() {
    TerminalAnswers answers;
    answers.Asked = true;
    return answers;
}

// Made of the default member values alone. A const object may be left without an initialiser only
// while its class gives its plain members such defaults.
const TerminalAnswers NoTerminal;
const TerminalAnswers Silent = Unanswered();
const TerminalAnswers Vt = Answered(false, false);
const TerminalAnswers Sixel = Answered(true, false);
const TerminalAnswers Kitty = Answered(false, true, "kitty(0.26.5)");
const TerminalAnswers SixelXterm = Answered(true, false, "XTerm(379)");

// An empty value means the switch was not given. GraphicsKind::None is a real choice, the one made
// by /g:symbols, and rules graphics out.
OutputSwitches Switches(std::optional<GraphicsKind> graphics,
                        std::optional<ColourDepth> colours = std::nullopt) {
    return {graphics, colours};
}

TEST(OutputMode, TakesTheBestTheTerminalHasThenTheEnvironment) {
    const struct {
        const char* Name;
        OutputSwitches Given;
        TerminalAnswers Answers;
        std::vector<std::string> Entries;
        // What the cases fix for graphics: /g: wins over everything, even for a silent vt100.
        // Next, kitty graphics go before sixel, and so does a terminal that names itself iTerm2.
        // TERM_PROGRAM=iTerm.app counts even when the terminal answered without graphics, but
        // TERM=xterm-kitty counts only when it did not answer.
        GraphicsKind Graphics;
        // With graphics this is Full whatever /c: says. With symbols /c: comes first, and without
        // it the terminal's name, COLORTERM or TERM decides. XTerm(379) gives Full although TERM
        // is plain xterm, while tmux 3.3a is passed over and TERM=screen gives Sixteen.
        ColourDepth Colours;
        // Compared word for word, because DescribeOutputMode shows the reasons to the user. Where
        // no answer came, the text says so first and then names the variable that decided.
        std::string GraphicsReason;
        std::string ColoursReason;
    } cases[] = {
        {"kitty over sixel",
         {},
         Answered(true, true),
         {"TERM=xterm-256color"},
         GraphicsKind::Kitty,
         ColourDepth::Full,
         "the terminal answered the graphics query",
         "graphics always use it"},
        {"sixel on a 256-colour TERM",
         {},
         Sixel,
         {"TERM=xterm-256color"},
         GraphicsKind::Sixel,
         ColourDepth::Full,
         "the terminal's device attributes include sixel",
         "graphics always use it"},
        {"iTerm2 by its name",
         {},
         Answered(true, false, "iTerm2 3.5.0"),
         {"TERM=xterm"},
         GraphicsKind::Iterm2,
         ColourDepth::Full,
         "the terminal says it is iTerm2 3.5.0",
         "graphics always use it"},
        {"iTerm2 by its environment",
         {},
         Vt,
         {"TERM_PROGRAM=iTerm.app"},
         GraphicsKind::Iterm2,
         ColourDepth::Full,
         "TERM_PROGRAM=iTerm.app",
         "graphics always use it"},
        // A terminal that answers has said what it has: a kitty TERM inherited does not count.
        {"answers over TERM",
         {},
         Vt,
         {"TERM=xterm-kitty"},
         GraphicsKind::None,
         ColourDepth::Full,
         "the terminal answered, without kitty graphics or sixel",
         "TERM=xterm-kitty"},
        {"silent kitty",
         {},
         Silent,
         {"TERM=xterm-kitty"},
         GraphicsKind::Kitty,
         ColourDepth::Full,
         "the terminal did not answer; TERM=xterm-kitty",
         "graphics always use it"},
        {"silent mlterm",
         {},
         Silent,
         {"TERM=mlterm"},
         GraphicsKind::Sixel,
         ColourDepth::Full,
         "the terminal did not answer; TERM=mlterm",
         "graphics always use it"},
        {"no terminal",
         {},
         NoTerminal,
         {"TERM_PROGRAM=WezTerm"},
         GraphicsKind::Iterm2,
         ColourDepth::Full,
         "there is no terminal to ask; TERM_PROGRAM=WezTerm",
         "graphics always use it"},
        {"silent 256",
         {},
         Silent,
         {"TERM=xterm-256color"},
         GraphicsKind::None,
         ColourDepth::Palette256,
         "the terminal did not answer; TERM=xterm-256color names no graphics",
         "TERM=xterm-256color"},
        {"symbols, 24-bit by the terminal's name",
         {},
         Answered(false, false, "XTerm(379)"),
         {"TERM=xterm"},
         GraphicsKind::None,
         ColourDepth::Full,
         "the terminal answered, without kitty graphics or sixel",
         "the terminal says it is XTerm(379)"},
        {"symbols, 24-bit by COLORTERM",
         {},
         Vt,
         {"TERM=xterm", "COLORTERM=truecolor"},
         GraphicsKind::None,
         ColourDepth::Full,
         "the terminal answered, without kitty graphics or sixel",
         "COLORTERM=truecolor"},
        {"tmux's own name tells nothing",
         {},
         Answered(false, false, "tmux 3.3a"),
         {"TERM=screen"},
         GraphicsKind::None,
         ColourDepth::Sixteen,
         "the terminal answered, without kitty graphics or sixel",
         "TERM=screen"},
        {"/g:symbols",
         Switches(GraphicsKind::None),
         Kitty,
         {},
         GraphicsKind::None,
         ColourDepth::Full,
         "chosen with /g:symbols",
         "the terminal says it is kitty(0.26.5)"},
        {"/g:kitty",
         Switches(GraphicsKind::Kitty),
         Silent,
         {"TERM=vt100"},
         GraphicsKind::Kitty,
         ColourDepth::Full,
         "chosen with /g:kitty",
         "graphics always use it"},
        {"/g:symbols /c:16",
         Switches(GraphicsKind::None, ColourDepth::Sixteen),
         SixelXterm,
         {"COLORTERM=truecolor"},
         GraphicsKind::None,
         ColourDepth::Sixteen,
         "chosen with /g:symbols",
         "chosen with /c:16"},
        {"/c: is for symbols only",
         Switches(std::nullopt, ColourDepth::Eight),
         Sixel,
         {},
         GraphicsKind::Sixel,
         ColourDepth::Full,
         "the terminal's device attributes include sixel",
         "graphics always use it"},
        {"/c:256",
         Switches(std::nullopt, ColourDepth::Palette256),
         Vt,
         {"COLORTERM=truecolor"},
         GraphicsKind::None,
         ColourDepth::Palette256,
         "the terminal answered, without kitty graphics or sixel",
         "chosen with /c:256"},
    };
    for (const auto& test : cases) {
        // Holds just the entries of this case, so that TERM or COLORTERM of the shell running the
        // tests has no part in the choice.
        FakeEnvironment environment(test.Entries);
        const OutputMode mode = ChooseOutputMode(test.Given, test.Answers, environment.Get());
        // EXPECT lets the remaining checks and cases run after a failure, and the name tells which
        // row of the table it was.
        EXPECT_EQ(mode.Graphics, test.Graphics) << test.Name;
        EXPECT_EQ(mode.Colours, test.Colours) << test.Name;
        EXPECT_EQ(mode.GraphicsReason, test.GraphicsReason) << test.Name;
        EXPECT_EQ(mode.ColoursReason, test.ColoursReason) << test.Name;
    }
}

TEST(OutputMode, AsksTheTerminalUnlessTheSwitchesSayAll) {
    EXPECT_TRUE(NeedsAnswers({}));
    // Symbols are settled here but their colours are not, and the terminal's name may decide
    // those. In the next line it is the other way round.
    EXPECT_TRUE(NeedsAnswers(Switches(GraphicsKind::None)));
    EXPECT_TRUE(NeedsAnswers(Switches(std::nullopt, ColourDepth::Full)));
    // The cell size in pixels may still be wanted.
    EXPECT_TRUE(NeedsAnswers(Switches(GraphicsKind::Sixel, ColourDepth::Full)));
    // The one combination here that needs no question: no graphics are drawn, and the colours are
    // given.
    EXPECT_FALSE(NeedsAnswers(Switches(GraphicsKind::None, ColourDepth::Sixteen)));
}

TEST(OutputMode, KeepsTheAnsweredCellSize) {
    // A copy, because Sixel is const and shared with the table above. Width and height get
    // different values, so that swapping them would show.
    TerminalAnswers answers = Sixel;
    answers.CellWidth = 9;
    answers.CellHeight = 17;
    FakeEnvironment environment({});
    const OutputMode mode = ChooseOutputMode({}, answers, environment.Get());
    EXPECT_EQ(mode.CellWidth, 9);
    EXPECT_EQ(mode.CellHeight, 17);
}

TEST(OutputMode, DescribesTheChoiceWithTheTerminalsWordsMadeVisible) {
    FakeEnvironment environment({});
    // With no switches and an empty environment both lines rest on what Kitty answered. The
    // recorded reason follows the colon on each line.
    EXPECT_EQ(DescribeOutputMode(ChooseOutputMode({}, Kitty, environment.Get())),
              "On this terminal:\n"
              "  kitty graphics: the terminal answered the graphics query\n"
              "  24-bit colour: graphics always use it\n");
    // A terminal's name is outside text: it can not set a title when printed.
    EXPECT_EQ(DescribeOutputMode(ChooseOutputMode(
                  {}, Answered(false, false, "WezTerm\x1b]0;owned\a"), environment.Get())),
              "On this terminal:\n"
              "  iTerm2 images: the terminal says it is WezTerm\\033]0;owned\\007\n"
              "  24-bit colour: graphics always use it\n");
    // Vt answered without graphics and without a name, and COLORTERM is not set, so TERM is all
    // that is left to decide the colours: linux gives 16.
    FakeEnvironment linux({"TERM=linux"});
    EXPECT_EQ(DescribeOutputMode(ChooseOutputMode({}, Vt, linux.Get())),
              "On this terminal:\n"
              "  block symbols: the terminal answered, without kitty graphics or sixel\n"
              "  16 colours: TERM=linux\n");
}

} // namespace
