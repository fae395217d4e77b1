// The demo's pictures read by the viewer's own decoder: the header palettes
// the writer chose must mean to the viewer the colours they were drawn in.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "demo/DemoPictures.h"
#include "viewer/pcx/PcxDecoder.h"

namespace {

using Colour = unsigned; // 0xRRGGBB

// Gives the distinct colours without their positions. Stopping at i + 2 keeps an incomplete last
// triple from being read past the end.
std::set<Colour> ColoursOf(const PcxPicture& decoded) {
    std::set<Colour> colours;
    for (size_t i = 0; i + 2 < decoded.Rgb.size(); i += 3)
        colours.insert(decoded.Rgb[i] << 16 | decoded.Rgb[i + 1] << 8 | decoded.Rgb[i + 2]);
    return colours;
}

// What the writer meant each picture to look like, pixel by pixel, as RGB.
std::vector<unsigned char> RgbDrawn(const PcxImage& image) {
    std::vector<unsigned char> rgb;
    const size_t width = static_cast<size_t>(image.Width);
    // Rows are padded to an even length, so offsets must step by this and not by the width. At
    // width 3 a row takes 4 bytes, and the green of pixel 1 in the first line is at 1 * 4 + 1 = 5.
    const size_t rowBytes = static_cast<size_t>(PcxBytesPerLine(image.Width, image.BitsPerPixel));
    const size_t planes = static_cast<size_t>(image.Planes);
    for (size_t y = 0; y < static_cast<size_t>(image.Height); ++y) {
        for (size_t x = 0; x < width; ++x) {
            const unsigned char* line = &image.PlaneRows[y * planes * rowBytes];
            // Three planes hold a red, a green and a blue row in turn; otherwise the byte is an
            // index into Palette256. Both branches take one byte per sample, so pictures of 1 or 2
            // bits per pixel cannot go through here.
            if (planes == 3) {
                for (size_t plane = 0; plane < 3; ++plane)
                    rgb.push_back(line[plane * rowBytes + x]);
            } else {
                const size_t index = line[x];
                for (size_t c = 0; c < 3; ++c)
                    rgb.push_back(image.Palette256[index * 3 + c]);
            }
        }
    }
    return rgb;
}

class DemoPicturesInViewer : public ::testing::Test {
  protected:
    // The pictures are drawn once and shared by the tests, which must leave them unchanged.
    static void SetUpTestSuite() { Pictures = new std::vector<DemoPicture>(DrawDemoPictures()); }
    static void TearDownTestSuite() { delete Pictures; }

    // Encodes the named picture and decodes the bytes again. The checks are EXPECT because ASSERT
    // can only be used in functions returning void, so after a failed decode the caller still gets
    // whatever decoded holds.
    static PcxPicture Decoded(const std::string& name) {
        PcxPicture decoded;
        for (const DemoPicture& demo : *Pictures) {
            if (demo.FileName != name)
                continue;
            const PcxBytes file = EncodePcx(demo.Picture);
            std::string error;
            EXPECT_TRUE(DecodePcx(file.data(), file.size(), decoded, error))
                << name << ": " << error;
            EXPECT_EQ(decoded.Warning, "") << name;
            EXPECT_EQ(decoded.Width, demo.Picture.Width) << name;
            EXPECT_EQ(decoded.Height, demo.Picture.Height) << name;
            return decoded;
        }
        ADD_FAILURE() << name << " missing";
        return decoded;
    }

    // The reference points into Pictures and is valid until the suite is torn down. An unknown
    // name fails the test and yields the first picture, which needs a list that is not empty.
    static const PcxImage& Drawn(const std::string& name) {
        for (const DemoPicture& demo : *Pictures)
            if (demo.FileName == name)
                return demo.Picture;
        ADD_FAILURE() << name << " missing";
        return Pictures->front().Picture;
    }

    static std::vector<DemoPicture>* Pictures;
};

std::vector<DemoPicture>* DemoPicturesInViewer::Pictures = nullptr;

// Comparing whole sets catches an extra colour as well as a missing one.
TEST_F(DemoPicturesInViewer, CgaPictureComesOutInPaletteOneBright) {
    EXPECT_EQ(ColoursOf(Decoded("RINGS.PCX")),
              (std::set<Colour>{0x000000, 0x55FFFF, 0xFF55FF, 0xFFFFFF}));
}

// Dark yellow must come out as brown, 0xAA5500; turning the index bits straight into channels
// would give 0xAAAA00.
TEST_F(DemoPicturesInViewer, EgaPictureComesOutInTheSixteenEgaColours) {
    EXPECT_EQ(ColoursOf(Decoded("TESTCARD.PCX")),
              (std::set<Colour>{0x000000, 0x0000AA, 0x00AA00, 0x00AAAA, 0xAA0000, 0xAA00AA,
                                0xAA5500, 0xAAAAAA, 0x555555, 0x5555FF, 0x55FF55, 0x55FFFF,
                                0xFF5555, 0xFF55FF, 0xFFFF55, 0xFFFFFF}));
}

TEST_F(DemoPicturesInViewer, BlackAndWhitePictureStaysBlackAndWhite) {
    EXPECT_EQ(ColoursOf(Decoded("MOIRE.PCX")), (std::set<Colour>{0x000000, 0xFFFFFF}));
}

TEST_F(DemoPicturesInViewer, TrueColourAndPalettePicturesComeOutAsDrawn) {
    for (const char* name : {"SUNSET.PCX", "SPECTRUM.PCX", "FRACTAL.PCX"}) {
        SCOPED_TRACE(name);
        // Compares size, order and value of the bytes, so a shifted row or swapped channel fails
        // even when the colours used are the same.
        EXPECT_TRUE(Decoded(name).Rgb == RgbDrawn(Drawn(name)));
    }
}

} // namespace
