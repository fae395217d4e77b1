// The show itself, in a tmux pane of fixed size: the picture appears, a resize
// redraws it, a key moves on, Esc ends, and the terminal settings are the same
// afterwards as before, whichever way the viewer ended.
#include "tests/viewer/ViewerTestFiles.h"

#include <algorithm>
#include <csignal>
#include <gtest/gtest.h>
#include <memory>
#include <unistd.h>

#include "tests/support/TmuxPane.h"

namespace {

constexpr int PatienceMs = 15000;

// Rows of the pane that show something coloured.
int ColouredRows(const std::string& capture) {
    int rows = 0;
    size_t start = 0;
    while (start < capture.size()) {
        size_t end = capture.find('\n', start);
        if (end == std::string::npos)
            end = capture.size();
        const std::string line = capture.substr(start, end - start);
        if (line.find("\x1b[") != std::string::npos &&
            line.find_first_not_of(' ') != std::string::npos)
            ++rows;
        start = end + 1;
    }
    return rows;
}

class ViewerInTmux : public ::testing::Test {
  protected:
    void SetUp() override {
        if (!TmuxPane::TmuxInstalled())
            GTEST_SKIP() << "tmux is not installed";
        // Red above yellow at CGA size: shown 4:3. Then a blue square.
        std::vector<unsigned char> halves(320 * 200, 1);
        std::fill(halves.begin() + 320 * 100, halves.end(), 2);
        Folder.Write("A.PCX", MakePcx8(320, 200, halves, {{0, 0, 0}, {255, 0, 0}, {255, 255, 0}}));
        Folder.Write("b.pcx", MakeSolidPcx(40, 40, {0, 0, 255}));
    }

    // Starts the viewer in a new 80x25 pane, recording the terminal settings
    // before and after and the viewer's exit status.
    void StartShow(const std::string& arguments, const std::string& setUp = "") {
        Pane = std::make_unique<TmuxPane>(
            Folder, setUp + RecordedRun("'" + ViewerPath() + "' " + arguments, "-a"), 25, 80);
        ASSERT_TRUE(Pane->Started()) << "tmux did not start";
        Pane->Go();
    }

    std::string Capture() { return Pane->CaptureText(); }

    // The exit status the run recorded, once the viewer has ended.
    std::string FinalStatus(int patienceMs = PatienceMs) {
        if (!Pane->WaitForFile(".done", patienceMs))
            return "still running";
        std::string status = Folder.Read(".status");
        return status.substr(0, status.find('\n'));
    }

    // The settings, not the first line: that has the window size, which a test may change.
    std::string SettingsIn(const std::string& name) {
        const std::string all = Folder.Read(name);
        return all.substr(std::min(all.size(), all.find('\n') + 1));
    }

    void ExpectTerminalAsBefore() {
        const std::string before = SettingsIn(".before");
        EXPECT_FALSE(before.empty());
        EXPECT_EQ(SettingsIn(".after"), before);
        EXPECT_NE(before.find(" icanon"), std::string::npos);
        EXPECT_NE(before.find(" echo"), std::string::npos);
    }

    ScratchFolder Folder;
    std::unique_ptr<TmuxPane> Pane; // after Folder: its server stops before the folder goes
};

TEST_F(ViewerInTmux, ShowsRedrawsMovesOnAndEndsOnEsc) {
    StartShow("/w:0 '*.PCX'");
    // 4:3 in 80x25 cells twice as high as wide: 67 columns, all 25 rows.
    ASSERT_TRUE(WaitUntil([&] { return ColouredRows(Capture()) == 25; }, PatienceMs)) << Capture();

    // Narrower: the same picture, now as wide as the window, 15 rows high.
    Pane->Resize(25, 40);
    EXPECT_TRUE(WaitUntil([&] { return ColouredRows(Capture()) == 15; }, PatienceMs)) << Capture();

    // Any key: the blue square, 40 columns and 20 rows.
    Pane->SendKeys("x");
    EXPECT_TRUE(WaitUntil([&] { return ColouredRows(Capture()) == 20; }, PatienceMs)) << Capture();

    Pane->SendKeys("Escape");
    EXPECT_EQ(FinalStatus(), "0");
    ExpectTerminalAsBefore();
}

TEST_F(ViewerInTmux, ShowsAPictureCutShortAsFarAsItGoesAndSaysSoAfterwards) {
    Bytes cut = MakeSolidPcx(160, 100, {255, 0, 0});
    cut.resize(128 + (cut.size() - 128 - 769) / 2); // half the rows, and no palette
    Folder.Write("CUT.PCX", cut);
    StartShow("/w:0 CUT.PCX 2>.errors");
    ASSERT_TRUE(WaitUntil([&] { return ColouredRows(Capture()) > 0; }, PatienceMs)) << Capture();
    EXPECT_EQ(Folder.Read(".errors"), "") << "nothing printed while the show owns the terminal";
    Pane->SendKeys("Escape");
    EXPECT_EQ(FinalStatus(), "0");
    const std::string errors = Folder.Read(".errors");
    EXPECT_EQ(errors.rfind("CUT.PCX: data ends after row ", 0), 0u) << errors;
    EXPECT_NE(errors.find(" of 100; the rest is black"), std::string::npos) << errors;
}

TEST_F(ViewerInTmux, EndsByItselfAfterTheLastPicture) {
    StartShow("/w:20");
    EXPECT_EQ(FinalStatus(), "0");
    ExpectTerminalAsBefore();
}

TEST_F(ViewerInTmux, QEndsTheShowToo) {
    StartShow("/w:0");
    ASSERT_TRUE(WaitUntil([&] { return ColouredRows(Capture()) > 0; }, PatienceMs)) << Capture();
    Pane->SendKeys("Q");
    EXPECT_EQ(FinalStatus(), "0");
    ExpectTerminalAsBefore();
}

TEST_F(ViewerInTmux, PutsTheTerminalBackWhenKilled) {
    StartShow("/w:0");
    ASSERT_TRUE(WaitUntil([&] { return ColouredRows(Capture()) > 0; }, PatienceMs)) << Capture();
    const pid_t viewer = static_cast<pid_t>(std::stol(Folder.Read(".pid")));
    ASSERT_GT(viewer, 0);
    kill(viewer, SIGTERM);
    EXPECT_EQ(FinalStatus(), std::to_string(128 + SIGTERM));
    ExpectTerminalAsBefore();
}

TEST_F(ViewerInTmux, CtrlCEndsTheShowAsAnInterrupt) {
    StartShow("/w:0");
    ASSERT_TRUE(WaitUntil([&] { return ColouredRows(Capture()) > 0; }, PatienceMs)) << Capture();
    Pane->SendKeys("C-c");
    EXPECT_EQ(FinalStatus(), std::to_string(128 + SIGINT));
    ExpectTerminalAsBefore();
}

// Under a limit on memory far below what the files claim: the show holds
// only the picture shrunk for the window, so even a picture claiming a
// quarter of a gigapixel is shown as far as its data goes, each page of a
// DCX file of them too, and the terminal is put back as it was.
TEST_F(ViewerInTmux, HostileFilesAreSkippedOrShownWithinTheMemoryTheyNeed) {
    if (!AddressSpaceCanBeLimited)
        GTEST_SKIP() << "built with AddressSanitizer: no limit on memory can be set";
    for (const HostileFile& file : WriteHostileFiles(Folder)) {
        Pane.reset(); // the last file's tmux server ends before the next one starts
        StartShow("/w:1 " + file.Name + " 2>.errors", "ulimit -v 262144; ");
        const bool shown = file.Width > 0;
        // Many pages, each shown for a hundredth of a second.
        const int patienceMs = file.Name == "PAGES.DCX" ? 2 * PatienceMs : PatienceMs;
        EXPECT_EQ(FinalStatus(patienceMs), shown ? "0" : "1") << file.Name;
        std::string expected = file.Message + "\n";
        if (file.Name == "PAGES.DCX") {
            expected.clear();
            for (size_t page = 1; page <= HostileDcxPages; ++page)
                expected += "PAGES.DCX page " + std::to_string(page) +
                            ": data ends after row 0 of 3906; the rest is black\n";
        }
        if (!shown)
            expected += "No picture could be shown\n";
        EXPECT_EQ(Folder.Read(".errors"), expected) << file.Name;
        ExpectTerminalAsBefore();
        unlink(Folder.File(".done").c_str());
    }
}

} // namespace
