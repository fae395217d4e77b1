// The program's main job, end to end: kolmiras in a folder of pictures runs
// the viewer through the project's own interpreter and the show plays in the terminal.
#include <gtest/gtest.h>

#include <set>
#include <unistd.h>

#include "tests/e2e/TmuxPane.h"

namespace {

const std::string Build = KOLMIRAS_BINARY_DIR;

// How many different background colours the window shows: one for the blue
// screen, many for a picture drawn in coloured blocks.
size_t BackgroundColours(TmuxPane& pane) {
    std::set<std::string> colours;
    for (const auto& row : pane.Capture())
        for (const PaneCell& cell : row)
            colours.insert(cell.Background);
    return colours.size();
}

std::string Screen(TmuxPane& pane) {
    std::string text;
    for (const auto& row : pane.Capture())
        for (const PaneCell& cell : row)
            text += cell.Glyph + cell.Foreground + cell.Background;
    return text;
}

bool WaitForPicture(TmuxPane& pane, int timeoutMs) {
    for (int waited = 0; waited < timeoutMs; waited += 20) {
        if (BackgroundColours(pane) > 8)
            return true;
        usleep(20 * 1000);
    }
    return false;
}

TEST(Slideshow, KolmirasShowsThePicturesAKeyMovesOnEscEnds) {
    std::string folder = MakeTemporaryFolder();
    ASSERT_EQ(std::system((Build + "/make-demo-pictures " + folder + " >/dev/null").c_str()), 0);
    ASSERT_EQ(symlink((Build + "/VORKA.EXE").c_str(), (folder + "/VORKA.EXE").c_str()), 0);
    std::string command =
        "stty -g > .before; COLORTERM=truecolor env -u COMSPEC " + Build +
        "/kolmiras /t:0 /f:*.pcx; echo $? > .status; stty -g > .after; touch .done";
    TmuxPane pane(folder, command, 30, 100);
    pane.Go();
    ASSERT_TRUE(WaitForPicture(pane, 1000)) << "the first picture within a second";
    std::string first = Screen(pane);

    pane.SendKeys("Space");
    bool changed = false;
    for (int waited = 0; waited < 2000 && !changed; waited += 20) {
        usleep(20 * 1000);
        changed = Screen(pane) != first && BackgroundColours(pane) > 8;
    }
    EXPECT_TRUE(changed) << "a key shows the next picture";

    pane.SendKeys("Escape");
    ASSERT_TRUE(pane.WaitForFile(".done"));
    EXPECT_EQ(ReadFile(folder + "/.status"), "0\n");
    EXPECT_EQ(ReadFile(folder + "/.before"), ReadFile(folder + "/.after"));
    EXPECT_TRUE(pane.CursorVisible());
}

} // namespace
