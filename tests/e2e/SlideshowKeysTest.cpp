// The show's keys as a person uses them, in a real terminal emulator: moving
// on, back and to either end, pausing a timed show, the information line, the
// pages of a DCX file, and broken files passed over both ways. Each picture is
// one solid colour, so the colour on the screen says which one is shown.
#include "tests/viewer/ViewerTestFiles.h"

#include <algorithm>
#include <chrono>
#include <gtest/gtest.h>
#include <memory>
#include <thread>

#include "tests/support/TmuxPane.h"

namespace {

constexpr int Rows = 25, Columns = 80;
constexpr int PatienceMs = 15000;

struct Solid {
    const char* Name;
    Rgb Colour;
};

// Square pictures: in 80x25 cells twice as high as wide they take every row.
const Solid Red{"1.PCX", {255, 0, 0}}, Green{"2.PCX", {0, 255, 0}}, Blue{"3.PCX", {0, 0, 255}},
    Yellow{"4.PCX", {255, 255, 0}};

std::string Truecolour(const Rgb& colour) {
    return std::to_string(colour[0]) + ";" + std::to_string(colour[1]) + ";" +
           std::to_string(colour[2]);
}

// The colour a cell shows, as "R;G;B": a blank shows its background, a block its foreground.
std::string ColourOf(const PaneCell& cell) {
    const std::string& sgr = cell.Glyph == " " ? cell.Background : cell.Foreground;
    return sgr.size() > 5 && sgr.compare(2, 3, ";2;") == 0 ? sgr.substr(5) : sgr;
}

// The glyphs of a row of cells.
std::string TextOf(const std::vector<PaneCell>& row) {
    std::string text;
    for (const PaneCell& cell : row)
        text += cell.Glyph;
    return text;
}

class ShowInTmux : public ::testing::Test {
  protected:
    void SetUp() override {
        if (!TmuxPane::TmuxInstalled())
            GTEST_SKIP() << "tmux is not installed";
    }

    void Write(const Solid& picture, const char* name = nullptr) const {
        Folder.Write(name ? name : picture.Name, MakeSolidPcx(40, 40, picture.Colour));
    }

    // Starts the viewer in the pane; its messages go to .errors.
    void StartShow(const std::string& arguments) {
        Pane = std::make_unique<TmuxPane>(Folder,
                                          RecordedRun("env COLORTERM=truecolor '" + ViewerPath() +
                                                      "' " + arguments + " 2>.errors"),
                                          Rows, Columns);
        ASSERT_TRUE(Pane->Started()) << "tmux did not start";
        Pane->Go();
    }

    std::string CentreColour() {
        const auto cells = Pane->Capture();
        if (cells.size() < Rows / 2 + 1 || cells[Rows / 2].size() < Columns / 2 + 1)
            return "nothing";
        return ColourOf(cells[Rows / 2][Columns / 2]);
    }

    bool Shows(const Rgb& colour) {
        return WaitUntil([&] { return CentreColour() == Truecolour(colour); }, PatienceMs);
    }

    std::string BottomRow() {
        const auto cells = Pane->Capture();
        return cells.size() < Rows ? std::string() : TextOf(cells[Rows - 1]);
    }

    // Waits for the information line to begin with start (to be there at
    // all, when start is empty); the line as it then is.
    std::string LineStartingWith(const std::string& start = "") {
        std::string line;
        WaitUntil(
            [&] {
                line = BottomRow();
                return line.find(" | ") != std::string::npos && line.rfind(start, 0) == 0;
            },
            PatienceMs);
        return line;
    }

    // Rows that show colour in their middle column.
    int PictureRows(const Rgb& colour) {
        int rows = 0;
        for (const auto& row : Pane->Capture())
            if (row.size() > Columns / 2 && ColourOf(row[Columns / 2]) == Truecolour(colour))
                ++rows;
        return rows;
    }

    bool Ended() { return Pane->WaitForFile(".done", PatienceMs); }

    ScratchFolder Folder;
    std::unique_ptr<TmuxPane> Pane; // after Folder: its server stops before the folder goes
};

struct KeysCase {
    const char* Name;
    const char* Keys; // tmux key names
    Solid Brings;
};

void PrintTo(const KeysCase& c, std::ostream* out) {
    *out << c.Name;
}

class ShowKeysInTmux : public ShowInTmux, public ::testing::WithParamInterface<KeysCase> {};

TEST_P(ShowKeysInTmux, BringThePicture) {
    for (const Solid& picture : {Red, Green, Blue, Yellow})
        Write(picture);
    StartShow("/w:0");
    ASSERT_TRUE(Shows(Red.Colour)) << Pane->CaptureText();
    // The keys are taken in order: once the information line is up, they have all been.
    Pane->SendKeys(std::string(GetParam().Keys) + " i");
    const std::string line = LineStartingWith();
    EXPECT_EQ(line.rfind(" " + std::string(GetParam().Brings.Name) + " | ", 0), 0u) << line;
    EXPECT_TRUE(Shows(GetParam().Brings.Colour)) << Pane->CaptureText();
    Pane->SendKeys("Escape");
    EXPECT_TRUE(Ended());
}

INSTANTIATE_TEST_SUITE_P(
    Keys, ShowKeysInTmux,
    ::testing::Values(KeysCase{"Right", "Right", Green}, KeysCase{"Down", "Down", Green},
                      KeysCase{"Space", "Space", Green}, KeysCase{"PgDn", "NPage", Green},
                      KeysCase{"Enter", "Enter", Green}, KeysCase{"Letter", "x", Green},
                      KeysCase{"TwoOnOneBack", "Right Right Left", Green},
                      KeysCase{"Up", "Right Up", Red}, KeysCase{"PgUp", "Right Right PPage", Green},
                      KeysCase{"Backspace", "Right BSpace", Red},
                      KeysCase{"LeftOnTheFirstStays", "Left", Red},
                      KeysCase{"LeftOnTheFirstThenRight", "Left Right", Green},
                      KeysCase{"End", "End", Yellow}, KeysCase{"EndThenHome", "End Home", Red},
                      KeysCase{"EndThenLeft", "End Left", Blue}),
    [](const ::testing::TestParamInfo<KeysCase>& info) { return std::string(info.param.Name); });

TEST_F(ShowInTmux, PastTheLastPictureTheShowEnds) {
    Write(Red);
    Write(Green);
    StartShow("/w:0");
    ASSERT_TRUE(Shows(Red.Colour)) << Pane->CaptureText();
    Pane->SendKeys("End Right");
    ASSERT_TRUE(Ended());
    EXPECT_EQ(Folder.Read(".status"), "0\n");
}

TEST_F(ShowInTmux, InformationLineTakesTheBottomRowUntilIAgain) {
    Write(Red);
    Write(Green);
    StartShow("/w:0");
    ASSERT_TRUE(Shows(Red.Colour)) << Pane->CaptureText();
    EXPECT_EQ(PictureRows(Red.Colour), Rows);

    Pane->SendKeys("i");
    const std::string first = " 1.PCX | 40x40 | 8-bit, 256 colours | 1/2";
    EXPECT_EQ(LineStartingWith(" 1.PCX"), first + std::string(Columns - first.size(), ' '));
    EXPECT_EQ(PictureRows(Red.Colour), Rows - 1) << Pane->CaptureText();

    // It stays from picture to picture.
    Pane->SendKeys("Right");
    EXPECT_EQ(LineStartingWith(" 2.PCX").substr(0, 42),
              " 2.PCX | 40x40 | 8-bit, 256 colours | 2/2 ");
    EXPECT_TRUE(Shows(Green.Colour));

    Pane->SendKeys("I");
    EXPECT_TRUE(WaitUntil([&] { return PictureRows(Green.Colour) == Rows; }, PatienceMs))
        << Pane->CaptureText();
    EXPECT_EQ(BottomRow().find('|'), std::string::npos);
    Pane->SendKeys("Escape");
    EXPECT_TRUE(Ended());
}

TEST_F(ShowInTmux, PKeepsATimedShowOnItsPictureUntilPAgain) {
    using namespace std::chrono_literals;
    Write(Red);
    Write(Green);
    StartShow("/w:150");
    ASSERT_TRUE(Shows(Red.Colour)) << Pane->CaptureText();
    Pane->SendKeys("p i");
    EXPECT_NE(LineStartingWith(" 1.PCX").find("| 1/2 | paused"), std::string::npos);
    std::this_thread::sleep_for(2500ms); // more than the picture's time
    EXPECT_EQ(CentreColour(), Truecolour(Red.Colour));

    // Resumed, the picture has its whole time again before the next comes.
    Pane->SendKeys("p");
    EXPECT_EQ(LineStartingWith(" 1.PCX").find("paused"), std::string::npos);
    std::this_thread::sleep_for(500ms);
    EXPECT_EQ(CentreColour(), Truecolour(Red.Colour));
    EXPECT_TRUE(Shows(Green.Colour)) << Pane->CaptureText();
    EXPECT_TRUE(Ended()) << "the show ends by itself after the last picture";
}

TEST_F(ShowInTmux, KeysMoveBetweenTheDcxPagesAsBetweenFiles) {
    Folder.Write("A.DCX",
                 MakeDcx({MakeSolidPcx(40, 40, Red.Colour), MakeSolidPcx(40, 40, Green.Colour),
                          MakeSolidPcx(40, 40, Blue.Colour)}));
    Write(Yellow, "B.PCX");
    StartShow("/w:0 '*.?CX'");
    ASSERT_TRUE(Shows(Red.Colour)) << Pane->CaptureText();
    Pane->SendKeys("i");
    EXPECT_EQ(LineStartingWith(" A.DCX").substr(0, 52),
              " A.DCX | page 1/3 | 40x40 | 8-bit, 256 colours | 1/2");

    const struct {
        const char* Keys;
        const char* LineStart;
        Rgb Colour;
    } steps[] = {
        {"Right", " A.DCX | page 2/3 |", Green.Colour},
        {"Right", " A.DCX | page 3/3 |", Blue.Colour},
        {"Right", " B.PCX | 40x40 |", Yellow.Colour},
        {"Left", " A.DCX | page 3/3 |", Blue.Colour},
        {"Home", " A.DCX | page 1/3 |", Red.Colour},
        {"End", " B.PCX |", Yellow.Colour},
    };
    for (const auto& step : steps) {
        Pane->SendKeys(step.Keys);
        EXPECT_EQ(LineStartingWith(step.LineStart).rfind(step.LineStart, 0), 0u) << step.Keys;
        EXPECT_TRUE(Shows(step.Colour)) << step.Keys;
    }
    Pane->SendKeys("Escape");
    EXPECT_TRUE(Ended());
}

TEST_F(ShowInTmux, ABrokenFileIsPassedOverBothWaysAndNamedOnce) {
    Write(Red);
    Folder.Write("2.PCX", std::string("not a picture"));
    Write(Blue);
    StartShow("/w:0");
    ASSERT_TRUE(Shows(Red.Colour)) << Pane->CaptureText();
    Pane->SendKeys("i Right");
    EXPECT_NE(LineStartingWith(" 3.PCX").find("| 3/3"), std::string::npos);
    EXPECT_TRUE(Shows(Blue.Colour));
    Pane->SendKeys("Left");
    EXPECT_NE(LineStartingWith(" 1.PCX").find("| 1/3"), std::string::npos);
    EXPECT_TRUE(Shows(Red.Colour));
    Pane->SendKeys("Right");
    EXPECT_TRUE(Shows(Blue.Colour));
    Pane->SendKeys("Escape");
    ASSERT_TRUE(Ended());
    EXPECT_EQ(Folder.Read(".status"), "0\n");
    const std::string errors = Folder.Read(".errors");
    EXPECT_EQ(errors.rfind("2.PCX: ", 0), 0u) << errors;
    EXPECT_EQ(std::count(errors.begin(), errors.end(), '\n'), 1) << errors;
}

// A 24-bit picture of one colour whose data ends after three quarters of
// its rows: the rest is black, and the show says so once it is reached.
Bytes CutShort(const Solid& picture) {
    Bytes bytes = MakePcx24(40, 40, std::vector<Rgb>(40 * 40, picture.Colour));
    bytes.resize(128 + (bytes.size() - 128) * 3 / 4);
    return bytes;
}

// The next picture is read while one is shown: its warning still comes
// when, and only when, it is reached, in the order they were reached.
TEST_F(ShowInTmux, AWarningComesWhenItsPictureIsReachedOnceInOrder) {
    Write(Red);
    Folder.Write(Green.Name, CutShort(Green));
    Folder.Write(Blue.Name, CutShort(Blue));
    StartShow("/w:0");
    ASSERT_TRUE(Shows(Red.Colour)) << Pane->CaptureText();
    Pane->SendKeys("Right");
    ASSERT_TRUE(Shows(Green.Colour));
    Pane->SendKeys("Right");
    ASSERT_TRUE(Shows(Blue.Colour));
    Pane->SendKeys("Left");
    ASSERT_TRUE(Shows(Green.Colour));
    Pane->SendKeys("Escape");
    ASSERT_TRUE(Ended());
    const std::string errors = Folder.Read(".errors");
    EXPECT_EQ(errors.rfind("2.PCX: data ends after row 30 of 40", 0), 0u) << errors;
    EXPECT_NE(errors.find("\n3.PCX: data ends after row 30 of 40"), std::string::npos) << errors;
    EXPECT_EQ(std::count(errors.begin(), errors.end(), '\n'), 2) << errors;
}

TEST_F(ShowInTmux, APictureReadAheadButNeverReachedSaysNothing) {
    Write(Red);
    Folder.Write(Green.Name, CutShort(Green));
    StartShow("/w:0");
    ASSERT_TRUE(Shows(Red.Colour)) << Pane->CaptureText();
    std::this_thread::sleep_for(std::chrono::milliseconds(200)); // time to read 2.PCX ahead
    Pane->SendKeys("Escape");
    ASSERT_TRUE(Ended());
    EXPECT_EQ(Folder.Read(".errors"), "");
}

} // namespace
