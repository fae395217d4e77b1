// VORKA.EXE on a terminal played by the test, which answers its questions as
// a sixel terminal, kitty, a plain VT or a slow terminal would, or not at
// all: which graphics the show then sends, that it still waits for a key a
// second later (no answer was taken for one), and that nothing is left behind
// in the terminal's input or on its screen.
#include "tests/viewer/ViewerTestFiles.h"

#include <gtest/gtest.h>

#include "tests/support/StandInTerminal.h"

namespace {

TerminalProfile SixelTerminal() {
    TerminalProfile profile; // as xterm -ti vt340 answers; its window size has no pixels
    profile.VersionAnswer = "\x1bP>|XTerm(379)\x1b\\";
    profile.CellSizeAnswer = "\x1b[6;20;10t";
    profile.AttributesAnswer = "\x1b[?63;1;2;4;6;9;15;22c";
    return profile;
}

TerminalProfile KittyTerminal() {
    TerminalProfile profile;
    profile.KittyAnswer = "\x1b_Gi=31;OK\x1b\\";
    profile.VersionAnswer = "\x1bP>|kitty(0.26.5)\x1b\\";
    profile.AttributesAnswer = "\x1b[?62;c";
    profile.PixelWidth = 800;
    profile.PixelHeight = 500;
    return profile;
}

TerminalProfile VtTerminal() {
    TerminalProfile profile;
    profile.AttributesAnswer = "\x1b[?1;2c";
    return profile;
}

TerminalProfile SlowSixelTerminal() {
    TerminalProfile profile = SixelTerminal();
    profile.AnswerDelayMs = 700; // later than the viewer waits
    return profile;
}

const TerminalProfile Silent;

// What a frame starts with: the window cleared.
const std::string FrameStart = "\x1b[0m\x1b[H\x1b[2J";

std::string ProtocolOf(const std::string& output) {
    if (output.find("\x1b_Ga=T") != std::string::npos)
        return "kitty";
    if (output.find("\x1b]1337;File=") != std::string::npos)
        return "iterm2";
    if (HoldsSixels(output))
        return "sixel";
    if (output.find("\x1b[38;2;") != std::string::npos)
        return "symbols, 24-bit";
    if (output.find("\x1b[38;5;") != std::string::npos)
        return "symbols, 256";
    return "symbols, 16";
}

struct StandInCase {
    const char* Name;
    TerminalProfile Profile;
    std::vector<std::string> Switches;
    std::vector<std::string> Environment;
    std::string Protocol;
    bool Asks = true; // whether the terminal is asked at all
};

void PrintTo(const StandInCase& test, std::ostream* out) {
    *out << test.Name;
}

class ViewerOnStandIn : public ::testing::TestWithParam<StandInCase> {};

TEST_P(ViewerOnStandIn, SendsTheBestGraphicsAndWaitsForAKey) {
    const StandInCase& test = GetParam();
    ScratchFolder folder;
    // A smooth gradient: red across, green down, blue the other way.
    std::vector<Rgb> pixels;
    for (int y = 0; y < 128; ++y)
        for (int x = 0; x < 256; ++x)
            pixels.push_back({static_cast<unsigned char>(x), static_cast<unsigned char>(y * 2),
                              static_cast<unsigned char>(255 - x)});
    folder.Write("GRADIENT.PCX", MakePcx24(256, 128, pixels));

    StandInTerminal terminal(test.Profile, 25, 80);
    std::vector<std::string> arguments = test.Switches;
    arguments.push_back("/w:0");
    ASSERT_TRUE(terminal.Start(ViewerPath(), arguments, folder.Path(), test.Environment));
    ASSERT_TRUE(terminal.RunUntil(FrameStart, 5000)) << "no picture";
    terminal.RunUntil("", 1000);
    EXPECT_TRUE(terminal.Running()) << "a second later the show still waits for a key";

    terminal.Type("q");
    EXPECT_EQ(terminal.WaitForExit(5000), 0);
    const std::string& output = terminal.Output();
    EXPECT_EQ(ProtocolOf(output), test.Protocol);
    EXPECT_EQ(output.find("\x1b[c") != std::string::npos, test.Asks);
    if (test.Protocol == "sixel") {
        EXPECT_GE(SixelRegisters(output), 250u) << "a palette made for the picture";
    }
    if (test.Protocol == "kitty") {
        EXPECT_NE(output.find("\x1b_Ga=d,d=A", output.rfind("\x1b_Ga=T")), std::string::npos)
            << "the picture is taken away";
    }
    EXPECT_EQ(terminal.UnreadInput(), 0) << "no answer is left for the shell";
    const std::string leave = "\x1b[?1049l";
    EXPECT_NE(output.find(leave, output.rfind(FrameStart)), std::string::npos)
        << "the show's screen is left last";
}

const std::vector<std::string> Xterm256 = {"TERM=xterm-256color"};

INSTANTIATE_TEST_SUITE_P(
    Terminals, ViewerOnStandIn,
    ::testing::Values(
        StandInCase{"SixelInTheAttributes", SixelTerminal(), {}, Xterm256, "sixel"},
        StandInCase{"KittyAnswersTheQuery", KittyTerminal(), {}, Xterm256, "kitty"},
        StandInCase{"SilentWith256ColourTerm", Silent, {}, Xterm256, "symbols, 256"},
        StandInCase{"SilentWithKittyTerm", Silent, {}, {"TERM=xterm-kitty"}, "kitty"},
        StandInCase{"AnswersTooLate", SlowSixelTerminal(), {}, Xterm256, "symbols, 256"},
        StandInCase{"VtWithColorterm",
                    VtTerminal(),
                    {},
                    {"TERM=xterm", "COLORTERM=truecolor"},
                    "symbols, 24-bit"},
        StandInCase{"VtNamedXterm", VtTerminal(), {}, {"TERM=xterm"}, "symbols, 256"},
        StandInCase{"SymbolsIn16ColoursChosen",
                    SixelTerminal(),
                    {"/g:symbols", "/c:16"},
                    Xterm256,
                    "symbols, 16",
                    false},
        StandInCase{"SixelChosen", Silent, {"/g:sixel"}, Xterm256, "sixel"},
        StandInCase{"ColoursDoNotTouchGraphics", KittyTerminal(), {"/c:256"}, Xterm256, "kitty"}),
    [](const ::testing::TestParamInfo<StandInCase>& info) { return info.param.Name; });

// /? tells what the show would use on this terminal, and why.
TEST(ViewerOnStandIn, QuestionMarkSaysWhatWasChosen) {
    ScratchFolder folder;
    StandInTerminal terminal(SixelTerminal(), 25, 80);
    ASSERT_TRUE(
        terminal.Start(ViewerPath(), {"/?"}, folder.Path(), Xterm256, folder.File("usage.txt")));
    EXPECT_EQ(terminal.WaitForExit(5000), 0);
    EXPECT_EQ(terminal.UnreadInput(), 0);
    const std::string usage = folder.Read("usage.txt");
    EXPECT_NE(usage.find("On this terminal:\n"
                         "  sixel graphics: the terminal's device attributes include sixel\n"
                         "  24-bit colour: graphics always use it\n"),
              std::string::npos)
        << usage;
}

} // namespace
