/*
 * Checks the demo's pictures both as drawn and as encoded files. One test encodes them, reads the
 * header fields and expands the scan lines, which must equal the drawn PlaneRows. The other tests
 * look at palettes and pixel indices directly, without encoding. The pictures are drawn once for
 * the suite and found by file name, so the tests share them and must not change them.
 */
#include <gtest/gtest.h>

#include <set>

#include "demo/DemoPictures.h"
#include "tests/demo/PcxReading.h"

namespace {

// BitsPerPixel counts the bits in one plane, so the depth is the product with Planes: 1 * 4 gives
// the 16 colours of TESTCARD.PCX, and 8 * 3 gives 24-bit colour.
struct Kind {
    const char* FileName;
    int Width;
    int Height;
    int BitsPerPixel;
    int Planes;
};

// What each picture must be, so each classic kind of PCX file is there.
constexpr Kind Kinds[] = {
    {"SUNSET.PCX", 400, 300, 8, 3},  {"SPECTRUM.PCX", 320, 240, 8, 3},
    {"RINGS.PCX", 320, 200, 2, 1},   {"TESTCARD.PCX", 640, 350, 1, 4},
    {"FRACTAL.PCX", 320, 200, 8, 1}, {"MOIRE.PCX", 640, 200, 1, 1},
};

class DemoPicturesTest : public ::testing::Test {
  protected:
    static void SetUpTestSuite() { Pictures = new std::vector<DemoPicture>(DrawDemoPictures()); }
    static void TearDownTestSuite() { delete Pictures; }

    // Returns a reference into Pictures. A missing name fails the test and falls back to the first
    // picture, so the list must not be empty.
    static const DemoPicture& Named(const std::string& name) {
        for (const DemoPicture& picture : *Pictures)
            if (picture.FileName == name)
                return picture;
        ADD_FAILURE() << name << " missing";
        return Pictures->front();
    }

    static std::vector<DemoPicture>* Pictures;
};

std::vector<DemoPicture>* DemoPicturesTest::Pictures = nullptr;

TEST_F(DemoPicturesTest, FilesReadBackAsWhatWasDrawn) {
    // With the count equal and each expected name found below, no extra picture can slip in.
    // Stopping here also keeps Named from taking the front of an empty list.
    ASSERT_EQ(Pictures->size(), std::size(Kinds));
    for (const Kind& kind : Kinds) {
        SCOPED_TRACE(kind.FileName);
        const DemoPicture& demo = Named(kind.FileName);
        const PcxBytes file = EncodePcx(demo.Picture);
        // The header takes 128 bytes, and the reads below index into it unchecked.
        ASSERT_GT(file.size(), 128u);
        EXPECT_EQ(file[0], 0x0A);
        EXPECT_EQ(file[1], 5);
        EXPECT_EQ(file[2], 1);
        EXPECT_EQ(file[3], kind.BitsPerPixel);
        EXPECT_EQ(HeaderWord(file, 4), 0);
        EXPECT_EQ(HeaderWord(file, 6), 0);
        // The header stores the last column and row, not the size: a width of 400 from column 0
        // gives 399.
        EXPECT_EQ(HeaderWord(file, 8), kind.Width - 1);
        EXPECT_EQ(HeaderWord(file, 10), kind.Height - 1);
        EXPECT_EQ(file[64], 0);
        EXPECT_EQ(file[65], kind.Planes);
        const int bytesPerLine = HeaderWord(file, 66);
        EXPECT_EQ(bytesPerLine % 2, 0);
        // A line must have room for its pixels: 320 of 2 bits are 640 bits, or 80 bytes.
        EXPECT_GE(bytesPerLine * 8, kind.Width * kind.BitsPerPixel);

        size_t at = 128;
        PcxBytes rows;
        // Planes are coded as separate lines, so TESTCARD.PCX has 350 * 4 = 1400 of them. The
        // position carries over from one line to the next and ends just past the pixel data.
        for (int line = 0; line < kind.Height * kind.Planes; ++line) {
            ASSERT_TRUE(ExpandRunLength(file, at, static_cast<size_t>(bytesPerLine), rows));
        }
        EXPECT_EQ(rows, demo.Picture.PlaneRows);
        const bool palette256 = kind.BitsPerPixel == 8 && kind.Planes == 1;
        // The 256-colour palette is a marker byte and 768 colour bytes after the pixels. Other
        // kinds must end with the last scan line.
        ASSERT_EQ(file.size() - at, palette256 ? 769u : 0u);
        if (palette256) {
            EXPECT_EQ(file[at], 0x0C);
        }
    }
}

TEST_F(DemoPicturesTest, CgaPictureAsksForPaletteOneOnBlack) {
    const DemoPicture& rings = Named("RINGS.PCX");
    EXPECT_EQ(rings.Picture.HeaderPalette[0] >> 4, 0); // background: black
    // Colour burst on (bit 7 clear), palette 1 (bit 6), bright (bit 5).
    EXPECT_EQ(rings.Picture.HeaderPalette[3] & 0xE0, 0x60);
}

// Rebuilds the index of each pixel from the packed planes and counts the distinct ones. With the
// expected count equal to the number of possible indices, a colour that was never drawn fails.
TEST_F(DemoPicturesTest, EveryPaletteColourIsUsed) {
    const struct {
        const char* FileName;
        size_t Colours;
    } expected[] = {{"RINGS.PCX", 4}, {"TESTCARD.PCX", 16}, {"MOIRE.PCX", 2}};
    for (const auto& want : expected) {
        SCOPED_TRACE(want.FileName);
        const PcxImage& picture = Named(want.FileName).Picture;
        const size_t bytesPerLine =
            static_cast<size_t>(PcxBytesPerLine(picture.Width, picture.BitsPerPixel));
        const size_t planes = static_cast<size_t>(picture.Planes);
        const int bits = picture.BitsPerPixel;
        std::set<int> used;
        for (size_t y = 0; y < static_cast<size_t>(picture.Height); ++y) {
            for (int x = 0; x < picture.Width; ++x) {
                const size_t bit = static_cast<size_t>(x * bits);
                int index = 0;
                for (size_t plane = 0; plane < planes; ++plane) {
                    const std::uint8_t byte =
                        picture.PlaneRows[(y * planes + plane) * bytesPerLine + bit / 8];
                    // The leftmost pixel sits in the highest bits. At 2 bits, pixel 5 starts at
                    // bit 10: byte 1, shifted right by 8 - 2 - 2 = 4 and masked with 3.
                    const int value =
                        (byte >> (8 - bits - static_cast<int>(bit % 8))) & ((1 << bits) - 1);
                    // Plane 0 gives the lowest bit, so a pixel set in planes 0 and 2 has index 5.
                    index |= value << (static_cast<int>(plane) * bits);
                }
                used.insert(index);
            }
        }
        EXPECT_EQ(used.size(), want.Colours);
    }
}

TEST_F(DemoPicturesTest, FractalUsesManyShadesAndBlackForTheSet) {
    const PcxImage& fractal = Named("FRACTAL.PCX").Picture;
    // The bytes can be taken as indices because this picture has one plane of 8 bits. Its width of
    // 320 is even, so no padding byte adds a false zero.
    const std::set<std::uint8_t> used(fractal.PlaneRows.begin(), fractal.PlaneRows.end());
    EXPECT_TRUE(used.count(0));
    EXPECT_GT(used.size(), 40u);
    EXPECT_EQ(fractal.Palette256[0] + fractal.Palette256[1] + fractal.Palette256[2], 0);
}

} // namespace
