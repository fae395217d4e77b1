// The program's main job, end to end: kolmiras in a folder of pictures runs
// the viewer through the project's own interpreter and the show plays in the terminal.
#include <gtest/gtest.h>

#include <cstdlib>
#include <unistd.h>

#include "tests/support/TmuxPane.h"

namespace {

const std::string Build = KOLMIRAS_BINARY_DIR;

// Glyphs and both colours of every cell in one string, so two pictures drawn with the same glyphs
// still compare as different.
std::string Screen(TmuxPane& pane) {
    std::string text;
    for (const auto& row : pane.Capture())
        for (const PaneCell& cell : row)
            text += cell.Glyph + cell.Foreground + cell.Background;
    return text;
}

TEST(Slideshow, KolmirasShowsThePicturesAKeyMovesOnLeftGoesBackEscEnds) {
    ScratchFolder folder;
    ASSERT_EQ(std::system((Build + "/make-demo-pictures " + folder.Path() + " >/dev/null").c_str()),
              0);
    ASSERT_EQ(symlink((Build + "/VORKA.EXE").c_str(), folder.File("VORKA.EXE").c_str()), 0);
    // COMSPEC is unset so that an interpreter named in the tester's own environment can't replace
    // the project's.
    TmuxPane pane(
        folder,
        RecordedRun("env -u COMSPEC COLORTERM=truecolor " + Build + "/kolmiras /t:0 /f:*.pcx"), 30,
        100);
    pane.Go();
    // More than eight background colours tells a drawn picture from an empty screen or plain text.
    ASSERT_TRUE(WaitUntil([&] { return BackgroundColours(pane) > 8; }, 1000))
        << "the first picture within a second";
    std::string first = Screen(pane);

    pane.SendKeys("Space");
    // A screen merely cleared between pictures also differs from the first, so the colours are
    // counted again.
    EXPECT_TRUE(
        WaitUntil([&] { return Screen(pane) != first && BackgroundColours(pane) > 8; }, 2000))
        << "a key shows the next picture";

    pane.SendKeys("Left");
    // Equality covers the whole screen, so a half-drawn picture doesn't pass.
    EXPECT_TRUE(WaitUntil([&] { return Screen(pane) == first; }, 2000))
        << "Left brings the first picture back";

    pane.SendKeys("Escape");
    ASSERT_TRUE(pane.WaitForFile(".done"));
    EXPECT_EQ(folder.Read(".status"), "0\n");
    EXPECT_EQ(folder.Read(".before"), folder.Read(".after"));
    EXPECT_TRUE(pane.CursorVisible());
}

} // namespace
