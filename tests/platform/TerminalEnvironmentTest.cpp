/*
 * Feeds lists of NAME=value entries, shaped like environ by FakeEnvironment, to the functions that
 * choose a terminal's colours and graphics from its settings. Each case checks the choice and also
 * the reason text, which names the setting that decided it. The last test checks the lookup of a
 * single value by name.
 */
#include <gtest/gtest.h>

#include "platform/TerminalEnvironment.h"
#include "tests/support/FakeEnvironment.h"

namespace {

TEST(TerminalEnvironment, ColoursAsTheSettingsAnnounceThem) {
    // COLORTERM wins over TERM as truecolor or 24bit; empty or yes leaves the choice to TERM. A
    // shared beginning is not enough there: xtermish gets eight colours, as vt100 does, not the
    // 256 of xterm. An empty TERM is reported like a missing one.
    const struct {
        std::vector<std::string> Entries;
        ColourDepth Depth;
        std::string Reason;
    } cases[] = {
        {{"TERM=xterm-256color", "COLORTERM=truecolor"}, ColourDepth::Full, "COLORTERM=truecolor"},
        {{"COLORTERM=24bit", "TERM=linux"}, ColourDepth::Full, "COLORTERM=24bit"},
        {{"TERM=xterm-256color", "COLORTERM="}, ColourDepth::Palette256, "TERM=xterm-256color"},
        {{"TERM=xterm-256color", "COLORTERM=yes"}, ColourDepth::Palette256, "TERM=xterm-256color"},
        {{"TERM=xterm"}, ColourDepth::Palette256, "TERM=xterm"},
        {{"TERM=screen-256color"}, ColourDepth::Palette256, "TERM=screen-256color"},
        {{"TERM=xterm-direct"}, ColourDepth::Full, "TERM=xterm-direct"},
        {{"TERM=xterm-kitty"}, ColourDepth::Full, "TERM=xterm-kitty"},
        {{"TERM=foot-extra"}, ColourDepth::Full, "TERM=foot-extra"},
        {{"TERM=linux"}, ColourDepth::Sixteen, "TERM=linux"},
        {{"TERM=screen"}, ColourDepth::Sixteen, "TERM=screen"},
        {{"TERM=xterm-16color"}, ColourDepth::Sixteen, "TERM=xterm-16color"},
        {{"TERM=vt100"}, ColourDepth::Eight, "TERM=vt100"},
        {{"TERM=xtermish"}, ColourDepth::Eight, "TERM=xtermish"},
        {{"TERM="}, ColourDepth::Eight, "TERM is not set"},
        {{}, ColourDepth::Eight, "TERM is not set"},
    };
    for (const auto& test : cases) {
        FakeEnvironment environment(test.Entries);
        const EnvironmentColours colours = ColoursFromEnvironment(environment.Get());
        EXPECT_EQ(colours.Depth, test.Depth) << test.Reason;
        EXPECT_EQ(colours.Reason, test.Reason);
    }
}

TEST(TerminalEnvironment, GraphicsOfTheTerminalItNames) {
    // TMUX outranks TERM=xterm-kitty, and TERM=screen outranks KITTY_WINDOW_ID, which in turn
    // decides where TERM=xterm-256color alone would give no graphics. When nothing matches, the
    // reason still names TERM or says that it is not set.
    const struct {
        std::vector<std::string> Entries;
        GraphicsKind Kind;
        std::string Reason;
    } cases[] = {
        {{"TERM=xterm-kitty"}, GraphicsKind::Kitty, "TERM=xterm-kitty"},
        {{"TERM=xterm-256color", "KITTY_WINDOW_ID=1"},
         GraphicsKind::Kitty,
         "KITTY_WINDOW_ID is set"},
        {{"TERM_PROGRAM=iTerm.app"}, GraphicsKind::Iterm2, "TERM_PROGRAM=iTerm.app"},
        {{"TERM_PROGRAM=WezTerm"}, GraphicsKind::Iterm2, "TERM_PROGRAM=WezTerm"},
        {{"TERM=mlterm"}, GraphicsKind::Sixel, "TERM=mlterm"},
        {{"TERM=xterm", "MLTERM=3.9.3"}, GraphicsKind::Sixel, "MLTERM is set"},
        {{"TERM=foot"}, GraphicsKind::Sixel, "TERM=foot"},
        {{"TERM=xterm-256color"}, GraphicsKind::None, "TERM=xterm-256color"},
        // tmux and screen keep pictures from the terminal they run in.
        {{"TERM=xterm-kitty", "TMUX=/tmp/tmux-0/default,1,0"}, GraphicsKind::None, "TMUX is set"},
        {{"TERM=screen", "KITTY_WINDOW_ID=1"}, GraphicsKind::None, "TERM=screen"},
        {{}, GraphicsKind::None, "TERM is not set"},
    };
    for (const auto& test : cases) {
        FakeEnvironment environment(test.Entries);
        const EnvironmentGraphics graphics = GraphicsFromEnvironment(environment.Get());
        EXPECT_EQ(graphics.Kind, test.Kind) << test.Reason;
        EXPECT_EQ(graphics.Reason, test.Reason);
    }
}

TEST(TerminalEnvironment, FindsAValueByItsWholeName) {
    // The two decoys come before the real entry: a search that compared only the first letters
    // would stop at TERMINAL=no, and one that did not ask for the = would stop at the bare TERM.
    FakeEnvironment environment({"TERMINAL=no", "TERM", "TERM=yes"});
    EXPECT_STREQ(EnvironmentValue(environment.Get(), "TERM"), "yes");
    EXPECT_EQ(EnvironmentValue(environment.Get(), "COLORTERM"), nullptr);
    EXPECT_EQ(EnvironmentValue(nullptr, "TERM"), nullptr);
}

} // namespace
