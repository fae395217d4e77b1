// VORKA.EXE run as a program, without a terminal: /o:FILE and the messages
// and exit statuses of what can go wrong.
#include "tests/pcx/PcxTestFiles.h"
#include "tests/viewer/ViewerTestFiles.h"
#include "viewer/pcx/PcxDecoder.h"
#include "viewer/pcx/PpmWriter.h"

#include <algorithm>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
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
    // The file is read and its rows written out a piece at a time, by two
    // threads and several batches to a write for a picture this large;
    // whatever the file holds, the result must be the picture decoded from
    // it whole.
    const int width = 700, height = 900;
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

// A picture in the given layout whose scan lines mix runs and single bytes;
// 8-bit ones end with a 256-colour palette.
Bytes LayoutPicture(int bits, int planes) {
    const int width = 203, height = 40;
    const int bytesPerLine = (width * bits + 15) / 16 * 2;
    Bytes data;
    for (int row = 0; row < height; ++row) {
        Bytes line;
        for (int i = 0; i < planes * bytesPerLine; ++i)
            line.push_back(static_cast<unsigned char>(i % 7 < 3 ? row * 5 : i * 37 + row));
        data = Join({data, Rle(line)});
    }
    Bytes file = Join({PcxHeaderBytes(Fields(bits, planes, width, height, bytesPerLine)), data});
    if (bits == 8 && planes == 1)
        file = Join({file, VgaPalette(TestColours(16))});
    return file;
}

TEST(ViewerCommand, EveryLayoutCutAnywhereWritesWhatTheWholeFileDecodesTo) {
    // Reading in pieces takes the header, the palette at the end and the
    // scan lines from different reads; cut where those meet, each layout must
    // still give what the decoder makes of the file held whole.
    const int layouts[][2] = {{1, 1}, {1, 4}, {2, 1}, {4, 1}, {8, 1}, {8, 3}, {8, 4}};
    for (const auto& layout : layouts) {
        const Bytes whole = LayoutPicture(layout[0], layout[1]);
        const size_t size = whole.size();
        for (size_t cut : {size_t(0), size_t(127), size_t(128), size_t(129), size / 2, size - 770,
                           size - 769, size - 768, size - 1, size}) {
            if (cut > size)
                continue; // a small picture has no room for the palette's cuts
            const Bytes file(whole.begin(), whole.begin() + static_cast<long>(cut));
            ScratchFolder folder;
            folder.Write("a.pcx", file);
            PcxPicture picture;
            std::string error;
            const bool decodes = DecodePcx(file.data(), file.size(), picture, error);
            const ProgramRun run = RunViewer(folder.Path(), {"/o:out.ppm", "a.pcx"});
            const std::string what = std::to_string(layout[0]) + " bits, " +
                                     std::to_string(layout[1]) + " planes, cut at " +
                                     std::to_string(cut) + " of " + std::to_string(size);
            if (!decodes) {
                EXPECT_EQ(run.Status, 1) << what;
                EXPECT_EQ(run.Errors, "a.pcx: " + error + "\nNo picture could be decoded\n")
                    << what;
                continue;
            }
            EXPECT_EQ(run.Status, 0) << what;
            EXPECT_EQ(run.Errors, picture.Warning.empty() ? "" : "a.pcx: " + picture.Warning + "\n")
                << what;
            EXPECT_TRUE(folder.Read("out.ppm") == EncodePpm(picture)) << what;
        }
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
        std::string Errors;
    } cases[] = {
        {{"/o:x.ppm", "*.GIF"}, "No file matches *.GIF\n"},
        {{"/o:x.ppm", "/w:soon"}, "Not a number in /w: soon\n"},
        {{"/o:x.ppm", "/q"}, "Unknown switch /q\n"},
        {{"/o:x.ppm", "T:\\A.PCX"}, "Drive letters are not supported: T:\\A.PCX\n"},
        {{"/o:NO\\x.ppm", "a.pcx"}, "Cannot write to NO\\x.ppm\n"},
        {{"/o:x.ppm", "BAD.PCX"}, "bad.pcx: truncated header\nNo picture could be decoded\n"},
    };
    for (const auto& test : cases) {
        const ProgramRun run = RunViewer(folder.Path(), test.Arguments);
        EXPECT_NE(run.Status, 0) << test.Arguments[1];
        EXPECT_EQ(run.Errors, test.Errors);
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
    const ProgramRun run = RunWithoutTerminal(ViewerPath(), folder.Path(), {"/?"},
                                              std::vector<std::string>{"TERM=xterm-kitty"});
    EXPECT_EQ(run.Status, 0);
    EXPECT_NE(run.Output.find("VORKA.EXE [/w:N] [/g:KIND] [/c:N] [/o:FILE] [PATTERN]"),
              std::string::npos);
    // With no terminal to ask, what the environment says.
    EXPECT_NE(run.Output.find("On this terminal:\n"
                              "  kitty graphics: there is no terminal to ask; TERM=xterm-kitty\n"
                              "  24-bit colour: graphics always use it\n"),
              std::string::npos)
        << run.Output;
}

} // namespace
