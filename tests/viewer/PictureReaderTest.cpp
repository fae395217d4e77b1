// Pictures read from their files in pieces and shrunk as their rows come:
// the same frame as decoding the file whole and shrinking that, for every
// layout and for DCX pages; files cut short or cut while they are read
// shown as far as they go, with the decoder's warning.
#include "viewer/PictureReader.h"
#include "viewer/PictureSequence.h"
#include "viewer/ShowFrame.h"

#include "tests/pcx/PcxTestFiles.h"
#include "tests/viewer/ViewerTestFiles.h"

#include <gtest/gtest.h>

#include <unistd.h>

namespace {

OutputMode Mode(GraphicsKind graphics, ColourDepth colours = ColourDepth::Full) {
    OutputMode mode;
    mode.Graphics = graphics;
    mode.Colours = colours;
    return mode;
}

// Bits is per pixel in one plane: {1, 4} gives sixteen colours from four planes, {8, 3} a byte
// each of red, green and blue.
struct PcxLayoutBits {
    int Bits, Planes;
};

// A picture of random scan lines, run-length coded; 8-bit pictures get a
// random palette at the end.
Bytes NoisePcx(PcxLayoutBits layout, int width, int height, std::uint32_t seed) {
    // A linear congruential generator that relies on unsigned wrap-around. It returns the top
    // byte, as the low bits of such a generator repeat after short periods. The seed is the
    // function's own copy, so the same arguments give the same file.
    auto next = [&seed] {
        seed = seed * 1664525u + 1013904223u;
        return static_cast<unsigned char>(seed >> 24);
    };
    // The bits are rounded up to bytes and one is added: 37 pixels of 1 bit take 5 bytes, so 6,
    // and 250 pixels of 8 bits take 251. A reader that took the padding for pixels would slant the
    // picture.
    const int bytesPerLine = (width * layout.Bits + 7) / 8 + 1; // odd padding for some widths
    Bytes file = PcxHeaderBytes(Fields(layout.Bits, layout.Planes, width, height, bytesPerLine));
    for (int y = 0; y < height; ++y) {
        Bytes line(static_cast<size_t>(bytesPerLine) * layout.Planes);
        // The mask leaves sixteen values, so equal neighbours are common. Those from 0xC0 up need
        // a count byte even when single, because PCX marks counts by the top two bits.
        for (unsigned char& byte : line)
            byte = next() & 0xF0; // runs as well as single bytes
        const Bytes coded = Rle(line);
        file.insert(file.end(), coded.begin(), coded.end());
    }
    // Only the single-plane 8-bit layout looks its colours up in a palette after the picture data.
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
    // The cell area comes first, as the pixels drawn in it set the size the picture is shrunk to.
    const CellArea area = ShowArea(renderer, picture.Width, picture.Height, window);
    const PixelSize size =
        ShrunkSize(picture.Width, picture.Height, renderer.DrawnPixels(area, window));
    return renderer.Frame(ShrinkPicture(picture, size), area, window);
}

// Offset is left at its default; the place of a DCX page comes from PictureSequence::Where
// instead.
PicturePlace WholeFile(const ScratchFolder& folder, const std::string& name) {
    PicturePlace place;
    place.Path = folder.File(name);
    place.Name = name;
    return place;
}

// The caller must already have written bytes at place: one side reads the file, the other decodes
// bytes from memory. A failed ASSERT here leaves this function only, and the calling test goes on.
void ExpectSameFrame(const ChafaRenderer& renderer, const PicturePlace& place, const Bytes& bytes,
                     const WindowGeometry& window, const std::string& name) {
    std::string frame, warning, error;
    ASSERT_TRUE(FrameFromFile(renderer, place, window, frame, warning, error)) << name << error;
    std::string wholeWarning;
    EXPECT_EQ(frame, WholeFrame(renderer, bytes, window, wholeWarning)) << name;
    EXPECT_EQ(warning, wholeWarning) << name;
}

TEST(PictureReader, StreamedFramesMatchTheWholePictureShrunk) {
    // Widths such as 37 at 1 bit and 33 at 4 bits end inside a byte. The sizes run from 3x2 to
    // 1001x703, and the last case draws sixels where the others use no graphics.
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
        // Each round overwrites the same file; name serves only to tell the cases apart in
        // messages.
        folder.Write("PIC.PCX", bytes);
        ChafaRenderer renderer(test.Mode);
        ExpectSameFrame(renderer, WholeFile(folder, "PIC.PCX"), bytes, test.Window, name);
    }
}

TEST(PictureReader, DcxPagesAreReadFromTheirPlaceInTheFile) {
    ScratchFolder folder;
    // The pages differ in layout and size, so reading one at the other's place could not go
    // unnoticed.
    const std::vector<Bytes> pages = {NoisePcx({8, 1}, 301, 101, 1), NoisePcx({8, 3}, 97, 203, 2)};
    folder.Write("B.DCX", MakeDcx(pages));
    ChafaRenderer renderer(Mode(GraphicsKind::None));

    PictureSequence sequence({{folder.File("B.DCX"), "B.DCX"}});
    std::vector<std::string> messages;
    for (size_t page = 0; page < pages.size(); ++page) {
        ASSERT_TRUE(sequence.Next(messages));
        const PicturePlace place = sequence.Where();
        // Pages are numbered from 1 in names, while the loop counts from 0.
        EXPECT_EQ(place.Name, "B.DCX page " + std::to_string(page + 1));
        ExpectSameFrame(renderer, place, pages[page], {80, 24, 0, 0}, place.Name);
    }
    EXPECT_FALSE(sequence.Next(messages));
    EXPECT_TRUE(messages.empty());
}

TEST(PictureReader, AFileCutShortIsShownAsFarAsItGoes) {
    ScratchFolder folder;
    Bytes cut = NoisePcx({8, 3}, 300, 200, 7);
    // Half the file is far more than the 128-byte header, so the cut falls in the rows, and this
    // layout has no palette to lose.
    cut.resize(cut.size() / 2);
    folder.Write("CUT.PCX", cut);
    ChafaRenderer renderer(Mode(GraphicsKind::None));
    std::string frame, warning, error;
    ASSERT_TRUE(FrameFromFile(renderer, WholeFile(folder, "CUT.PCX"), {80, 24, 0, 0}, frame,
                              warning, error));
    // rfind from position 0 tests for a prefix. The row number is left open, as it depends on how
    // the noise was coded.
    EXPECT_EQ(warning.rfind("data ends after row ", 0), 0u) << warning;
    ExpectSameFrame(renderer, WholeFile(folder, "CUT.PCX"), cut, {80, 24, 0, 0}, "cut");
}

TEST(PictureReader, AFileThatShrinksWhileItIsReadEndsThere) {
    ScratchFolder folder;
    const Bytes bytes = NoisePcx({8, 3}, 700, 500, 11);
    folder.Write("PIC.PCX", bytes);
    PictureReader reader;
    // The rows hold 701 * 3 * 500 bytes, about a million before coding, so the third kept below is
    // many windows long and the cut is met in the middle of reading.
    reader.WindowBytes = 4096; // read in many pieces
    std::string error;
    ASSERT_TRUE(OpenPicture(WholeFile(folder, "PIC.PCX"), reader, error)) << error;
    const size_t left = bytes.size() / 3;
    // The cut comes after OpenPicture and before the first call for rows, so the reader has opened
    // a file longer than the one it then reads.
    ASSERT_EQ(truncate(folder.File("PIC.PCX").c_str(), static_cast<off_t>(left)), 0);

    PcxPicture shrunk;
    ASSERT_TRUE(ReadShrunkPicture(reader, {160, 100}, shrunk, error)) << error;
    PcxPicture whole;
    // What is expected is the decoding of just the bytes that were left, with the same warning;
    // running out of data is not an error on either path.
    ASSERT_TRUE(DecodePcx(bytes.data(), left, whole, error)) << error;
    EXPECT_EQ(shrunk.Warning, whole.Warning);
    EXPECT_EQ(shrunk.Warning.rfind("data ends after row ", 0), 0u) << shrunk.Warning;
    EXPECT_EQ(shrunk.Rgb, ShrinkPicture(whole, {160, 100}).Rgb);

    // A page that now lies past the end of its file is named as such.
    folder.Write("B.DCX", MakeDcx({MakeSolidPcx(3, 3, {1, 2, 3}), MakeSolidPcx(3, 3, {4, 5, 6})}));
    PictureSequence sequence({{folder.File("B.DCX"), "B.DCX"}});
    std::vector<std::string> messages;
    ASSERT_TRUE(sequence.Next(messages));
    ASSERT_TRUE(sequence.Next(messages));
    const PicturePlace second = sequence.Where();
    // The file now ends exactly where the second page began: the page table at its front still
    // lists that page, but none of its bytes remain.
    ASSERT_EQ(truncate(folder.File("B.DCX").c_str(), static_cast<off_t>(second.Offset)), 0);
    PictureReader pageReader;
    EXPECT_FALSE(OpenPicture(second, pageReader, error));
    EXPECT_EQ(error, "page lies outside the file");
}

} // namespace
