// Pictures read from their files in pieces and shrunk as their rows come:
// the same frame as decoding the file whole and shrinking that, for every
// layout and for DCX pages; files cut short or cut while they are read
// shown as far as they go, with the decoder's warning.
#include "viewer/ShowFrame.h"
#include "viewer/PictureSequence.h"

#include "tests/pcx/PcxTestFiles.h"
#include "tests/viewer/ViewerTestFiles.h"

#include <gtest/gtest.h>

#include <unistd.h>

namespace {

struct PcxLayoutBits {
    int Bits, Planes;
};

// A picture of random scan lines, run-length coded; 8-bit pictures get a
// random palette at the end.
Bytes NoisePcx(PcxLayoutBits layout, int width, int height, std::uint32_t seed) {
    auto next = [&seed] {
        seed = seed * 1664525u + 1013904223u;
        return static_cast<unsigned char>(seed >> 24);
    };
    const int bytesPerLine = (width * layout.Bits + 7) / 8 + 1; // odd padding for some widths
    Bytes file = PcxHeaderBytes(Fields(layout.Bits, layout.Planes, width, height, bytesPerLine));
    for (int y = 0; y < height; ++y) {
        Bytes line(static_cast<size_t>(bytesPerLine) * layout.Planes);
        for (unsigned char& byte : line)
            byte = next() & 0xF0; // runs as well as single bytes
        const Bytes coded = Rle(line);
        file.insert(file.end(), coded.begin(), coded.end());
    }
    if (layout.Bits == 8 && layout.Planes == 1) {
        std::vector<std::uint32_t> colours;
        for (int i = 0; i < 256; ++i)
            colours.push_back(next() << 16 | next() << 8 | next());
        const Bytes palette = VgaPalette(colours);
        file.insert(file.end(), palette.begin(), palette.end());
    }
    return file;
}

// The frame from decoding the bytes whole and shrinking the whole picture.
std::string WholeFrame(const ChafaRenderer& renderer, const Bytes& bytes,
                       const WindowGeometry& window, std::string& warning) {
    PcxPicture picture;
    std::string error;
    EXPECT_TRUE(DecodePcx(bytes.data(), bytes.size(), picture, error)) << error;
    warning = picture.Warning;
    const CellArea area = ShowArea(renderer, picture.Width, picture.Height, window);
    const PixelSize size =
        ShrunkSize(picture.Width, picture.Height, renderer.DrawnPixels(area, window));
    return renderer.Frame(ShrinkPicture(picture, size), area, window);
}

std::vector<MatchedFile> OneFile(const ScratchFolder& folder, const std::string& name) {
    return {{folder.File(name), name}};
}

// The next picture, reached as the show reaches it.
void Reach(PictureSequence& pictures) {
    std::vector<std::string> messages;
    ASSERT_TRUE(pictures.Next(messages)) << (messages.empty() ? "" : messages[0]);
}

// The picture reached, read in pieces and shrunk as the show does, against
// the same picture decoded from bytes whole and shrunk.
void ExpectSameFrame(const ChafaRenderer& renderer, PictureSequence& pictures, const Bytes& bytes,
                     const WindowGeometry& window, const std::string& name) {
    std::string frame, warning, error;
    ASSERT_TRUE(pictures.StartRows(error)) << name << ": " << error;
    ASSERT_TRUE(StreamedFrame(renderer, pictures.Rows(), window, frame, warning, error))
        << name << ": " << error;
    std::string wholeWarning;
    EXPECT_EQ(frame, WholeFrame(renderer, bytes, window, wholeWarning)) << name;
    EXPECT_EQ(warning, wholeWarning) << name;
}

TEST(ShowFrame, StreamedFramesMatchTheWholePictureShrunk) {
    const struct {
        PcxLayoutBits Layout;
        int Width, Height;
        WindowGeometry Window;
        OutputMode Mode;
    } cases[] = {
        {{1, 1}, 37, 21, {80, 24, 0, 0}, Mode(GraphicsKind::None)},
        {{2, 1}, 320, 200, {80, 25, 0, 0}, Mode(GraphicsKind::None)},
        {{1, 4}, 640, 350, {120, 40, 0, 0}, Mode(GraphicsKind::None)},
        {{4, 1}, 33, 17, {120, 40, 0, 0}, Mode(GraphicsKind::None, ColourDepth::Palette256)},
        {{8, 1}, 999, 333, {80, 24, 0, 0}, Mode(GraphicsKind::None)},
        {{8, 3}, 1001, 703, {120, 40, 0, 0}, Mode(GraphicsKind::None)},
        {{8, 3}, 3, 2, {7, 3, 0, 0}, Mode(GraphicsKind::None)},
        {{8, 4}, 250, 90, {40, 12, 10, 20}, Mode(GraphicsKind::Sixel)},
    };
    ScratchFolder folder;
    for (const auto& test : cases) {
        const std::string name = std::to_string(test.Layout.Bits) + "x" +
                                 std::to_string(test.Layout.Planes) + " " +
                                 std::to_string(test.Width) + "x" + std::to_string(test.Height);
        const Bytes bytes = NoisePcx(test.Layout, test.Width, test.Height, 5);
        folder.Write("PIC.PCX", bytes);
        ChafaRenderer renderer(test.Mode);
        PictureSequence pictures(OneFile(folder, "PIC.PCX"));
        Reach(pictures);
        ExpectSameFrame(renderer, pictures, bytes, test.Window, name);
    }
}

TEST(ShowFrame, DcxPagesAreReadFromTheirPlaceInTheFile) {
    ScratchFolder folder;
    const std::vector<Bytes> pages = {NoisePcx({8, 1}, 301, 101, 1), NoisePcx({8, 3}, 97, 203, 2)};
    folder.Write("B.DCX", MakeDcx(pages));
    ChafaRenderer renderer(Mode(GraphicsKind::None));

    PictureSequence sequence({{folder.File("B.DCX"), "B.DCX"}});
    std::vector<std::string> messages;
    for (size_t page = 0; page < pages.size(); ++page) {
        ASSERT_TRUE(sequence.Next(messages));
        EXPECT_EQ(sequence.Name(), "B.DCX page " + std::to_string(page + 1));
        ExpectSameFrame(renderer, sequence, pages[page], {80, 24, 0, 0}, sequence.Name());
    }
    EXPECT_FALSE(sequence.Next(messages));
    EXPECT_TRUE(messages.empty());
}

TEST(ShowFrame, AFileCutShortIsShownAsFarAsItGoes) {
    ScratchFolder folder;
    Bytes cut = NoisePcx({8, 3}, 300, 200, 7);
    cut.resize(cut.size() / 2);
    folder.Write("CUT.PCX", cut);
    ChafaRenderer renderer(Mode(GraphicsKind::None));
    PictureSequence pictures(OneFile(folder, "CUT.PCX"));
    Reach(pictures);
    ExpectSameFrame(renderer, pictures, cut, {80, 24, 0, 0}, "cut");
    std::string frame, warning, error;
    ASSERT_TRUE(pictures.StartRows(error)) << error;
    ASSERT_TRUE(StreamedFrame(renderer, pictures.Rows(), {80, 24, 0, 0}, frame, warning, error));
    EXPECT_EQ(warning.rfind("data ends after row ", 0), 0u) << warning;
}

TEST(ShowFrame, AFileThatShrinksWhileItIsReadEndsThere) {
    ScratchFolder folder;
    const Bytes bytes = NoisePcx({8, 3}, 700, 500, 11);
    folder.Write("PIC.PCX", bytes);
    PictureStream stream;
    stream.WindowBytes = 4096; // read in many pieces
    std::string error;
    ASSERT_TRUE(OpenPictureStream({folder.File("PIC.PCX"), "PIC.PCX"}, stream, error)) << error;
    const size_t left = bytes.size() / 3;
    ASSERT_EQ(truncate(folder.File("PIC.PCX").c_str(), static_cast<off_t>(left)), 0);

    PcxPicture shrunk;
    ASSERT_TRUE(ReadShrunkPicture(stream, {160, 100}, shrunk, error)) << error;
    PcxPicture whole;
    ASSERT_TRUE(DecodePcx(bytes.data(), left, whole, error)) << error;
    EXPECT_EQ(shrunk.Warning, whole.Warning);
    EXPECT_EQ(shrunk.Warning.rfind("data ends after row ", 0), 0u) << shrunk.Warning;
    EXPECT_EQ(shrunk.Rgb, ShrinkPicture(whole, {160, 100}).Rgb);

    // A page that now lies past the end of its file cannot be read again.
    folder.Write("B.DCX", MakeDcx({MakeSolidPcx(3, 3, {1, 2, 3}), MakeSolidPcx(3, 3, {4, 5, 6})}));
    PictureSequence sequence({{folder.File("B.DCX"), "B.DCX"}});
    std::vector<std::string> messages;
    ASSERT_TRUE(sequence.Next(messages));
    ASSERT_TRUE(sequence.Next(messages));
    ASSERT_EQ(truncate(folder.File("B.DCX").c_str(), 4200), 0);
    EXPECT_FALSE(sequence.StartRows(error));
    EXPECT_FALSE(error.empty());
}

} // namespace
