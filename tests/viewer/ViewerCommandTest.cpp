// VORKA.EXE run as a program, without a terminal: /o:FILE and the messages
// and exit statuses of what can go wrong.
#include "tests/viewer/ViewerTestFiles.h"
#include "viewer/pcx/PcxDecoder.h"
#include "viewer/pcx/PpmWriter.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <sys/stat.h>

namespace {

std::string PpmOf(int width, int height, Rgb colour) {
    std::string ppm = "P6\n" + std::to_string(width) + " " + std::to_string(height) + "\n255\n";
    for (int i = 0; i < width * height; ++i)
        ppm.append(reinterpret_cast<const char*>(colour.data()), 3);
    return ppm;
}

TEST(ViewerCommand, WritesTheFirstPictureAsPpm) {
    ScratchFolder folder;
    folder.MakeFolder("pics");
    folder.Write("pics/b.pcx", MakeSolidPcx(3, 2, {0, 0, 255}));
    folder.Write("pics/A.PCX", MakeSolidPcx(5, 4, {10, 200, 30}));
    const ProgramRun run = RunViewer(folder.Path(), {"/O:OUT.PPM", "PICS\\*.PCX"});
    EXPECT_EQ(run.Status, 0) << run.Errors;
    EXPECT_EQ(run.Errors, "");
    EXPECT_EQ(run.Output, "");
    EXPECT_EQ(folder.Read("OUT.PPM"), PpmOf(5, 4, {10, 200, 30}));
}

TEST(ViewerCommand, WritesTheFirstPageOfADcxAndSkipsBrokenFiles) {
    ScratchFolder folder;
    folder.Write("A.PCX", std::string("broken"));
    folder.Write("B.DCX", MakeDcx({MakeSolidPcx(2, 2, {1, 2, 3}), MakeSolidPcx(9, 9, {0, 0, 0})}));
    const ProgramRun run = RunViewer(folder.Path(), {"/o:out.ppm", "*.?cx"});
    EXPECT_EQ(run.Status, 0) << run.Errors;
    EXPECT_EQ(run.Errors.rfind("A.PCX: ", 0), 0u) << run.Errors;
    EXPECT_EQ(std::count(run.Errors.begin(), run.Errors.end(), '\n'), 1);
    EXPECT_EQ(folder.Read("out.ppm"), PpmOf(2, 2, {1, 2, 3}));
}

TEST(ViewerCommand, WritesWhatTheDecoderMakesOfTheFileReadInPieces) {
    // The file is read and its rows written out a piece at a time; whatever
    // the file holds, the result must be the picture decoded from it whole.
    const int width = 300, height = 900;
    std::vector<unsigned char> pixels(static_cast<size_t>(width) * height);
    for (size_t i = 0; i < pixels.size(); ++i)
        pixels[i] = static_cast<unsigned char>(i * 7 / 5);
    std::vector<Rgb> palette;
    for (int i = 0; i < 256; ++i)
        palette.push_back({static_cast<unsigned char>(i), static_cast<unsigned char>(255 - i), 9});
    const Bytes whole = MakePcx8(width, height, pixels, palette);
    // Runs of length zero decode to nothing, so a row may take any number of bytes.
    Bytes emptyRuns(whole.begin(), whole.begin() + 128);
    for (int i = 0; i < 300000; ++i)
        emptyRuns.insert(emptyRuns.end(), {0xC0, 0x00});
    emptyRuns.insert(emptyRuns.end(), whole.begin() + 128, whole.end());
    const struct {
        const char* What;
        Bytes File;
    } cases[] = {
        {"whole", whole},
        {"data cut short", Bytes(whole.begin(), whole.begin() + whole.size() * 2 / 3)},
        {"palette cut short", Bytes(whole.begin(), whole.end() - 100)},
        {"a row of 600 KB", emptyRuns},
    };
    for (const auto& test : cases) {
        ScratchFolder folder;
        folder.Write("a.pcx", test.File);
        PcxPicture picture;
        std::string error;
        ASSERT_TRUE(DecodePcx(test.File.data(), test.File.size(), picture, error)) << error;
        const ProgramRun run = RunViewer(folder.Path(), {"/o:out.ppm", "a.pcx"});
        EXPECT_EQ(run.Status, 0) << test.What << ": " << run.Errors;
        EXPECT_EQ(run.Errors, picture.Warning.empty() ? "" : "a.pcx: " + picture.Warning + "\n")
            << test.What;
        EXPECT_TRUE(folder.Read("out.ppm") == EncodePpm(picture)) << test.What;
    }
}

TEST(ViewerCommand, AFifoOrFolderNamedLikeAPictureIsNotOne) {
    ScratchFolder folder;
    ASSERT_EQ(mkfifo(folder.File("PIPE.PCX").c_str(), 0644), 0);
    ASSERT_TRUE(folder.MakeFolder("DIR.PCX"));
    folder.Write("C.PCX", MakeSolidPcx(2, 1, {7, 8, 9}));
    // Nothing blocks on the FIFO; the real picture among them is the one written.
    const ProgramRun run = RunViewer(folder.Path(), {"/o:out.ppm", "*.pcx"});
    EXPECT_EQ(run.Status, 0) << run.Errors;
    EXPECT_EQ(folder.Read("out.ppm"), PpmOf(2, 1, {7, 8, 9}));
    const ProgramRun named = RunViewer(folder.Path(), {"/o:x.ppm", "pipe.pcx"});
    EXPECT_EQ(named.Status, 1);
    EXPECT_EQ(named.Errors, "No file matches pipe.pcx\n");
    EXPECT_FALSE(folder.Exists("x.ppm"));
}

TEST(ViewerCommand, FailsWithAMessageAndNothingWritten) {
    ScratchFolder folder;
    folder.Write("a.pcx", MakeSolidPcx(2, 2, {1, 2, 3}));
    folder.Write("bad.pcx", std::string("broken"));
    const struct {
        std::vector<std::string> Arguments;
        std::string Errors; // empty: only the line count is checked
    } cases[] = {
        {{"/o:x.ppm", "*.GIF"}, "No file matches *.GIF\n"},
        {{"/o:x.ppm", "/w:soon"}, "Not a number in /w: soon\n"},
        {{"/o:x.ppm", "/q"}, "Unknown switch /q\n"},
        {{"/o:x.ppm", "T:\\A.PCX"}, "Drive letters are not supported: T:\\A.PCX\n"},
        {{"/o:NO\\x.ppm", "a.pcx"}, "Cannot write to NO\\x.ppm\n"},
        {{"/o:x.ppm", "BAD.PCX"}, ""},
    };
    for (const auto& test : cases) {
        const ProgramRun run = RunViewer(folder.Path(), test.Arguments);
        EXPECT_NE(run.Status, 0) << test.Arguments[1];
        if (!test.Errors.empty()) {
            EXPECT_EQ(run.Errors, test.Errors);
        }
        EXPECT_FALSE(run.Errors.empty());
        EXPECT_FALSE(folder.Exists("x.ppm")) << test.Arguments[1];
    }
}

TEST(ViewerCommand, WithoutATerminalSaysSo) {
    ScratchFolder folder;
    folder.Write("a.pcx", MakeSolidPcx(2, 2, {1, 2, 3}));
    const ProgramRun run = RunViewer(folder.Path(), {"/w:1"});
    EXPECT_NE(run.Status, 0);
    EXPECT_EQ(run.Errors, "No terminal to show pictures on (/o:FILE writes one to a file)\n");
}

TEST(ViewerCommand, QuestionMarkPrintsUsage) {
    ScratchFolder folder;
    const ProgramRun run = RunViewer(folder.Path(), {"/?"});
    EXPECT_EQ(run.Status, 0);
    EXPECT_NE(run.Output.find("VORKA.EXE [/w:N] [/o:FILE] [PATTERN]"), std::string::npos);
}

} // namespace
