/*
 * Checks the PCX writer step by step: run-length coding of one row, padded row size, packing of
 * pixels into plane rows, and the finished file. Test pictures start from Layout, get their
 * PlaneRows by hand or from a packing function that reads the layout fields, and then go to
 * EncodePcx. A picture that cannot be written gives an empty result, not an exception, so the
 * refusal tests check for emptiness. Coded rows are also expanded again to show that nothing is
 * lost.
 */
#include <gtest/gtest.h>

#include <limits>

#include "demo/PcxWriter.h"
#include "tests/demo/PcxReading.h"

namespace {

// Name becomes part of the test's name, so it must be unique and hold just letters, digits or
// underscores.
struct RunCase {
    const char* Name;
    PcxBytes Row;
    PcxBytes Coded;
};

void PrintTo(const RunCase& c, std::ostream* out) {
    *out << c.Name;
}

class RunLengthTable : public ::testing::TestWithParam<RunCase> {};

// A run is a byte of 0xC0 plus its length, at most 63, followed by the value. A lone byte of 0xC0
// or more needs a count of one, since it would otherwise be read as a count itself.
TEST_P(RunLengthTable, CodesRowAsTheFormatSays) {
    const RunCase& c = GetParam();
    PcxBytes coded;
    AppendRunLengthRow(c.Row.data(), static_cast<int>(c.Row.size()), coded);
    EXPECT_EQ(coded, c.Coded);

    size_t at = 0;
    PcxBytes expanded;
    ASSERT_TRUE(ExpandRunLength(coded, at, c.Row.size(), expanded));
    // Ending exactly at the end shows that the coder added no stray bytes.
    EXPECT_EQ(at, coded.size());
    EXPECT_EQ(expanded, c.Row);
}

// The 130 fives split into 63, 63 and 4, giving counts 0xFF, 0xFF and 0xC4. Of 64 equal bytes one
// is left over, and its value decides whether it goes plain or with a count.
INSTANTIATE_TEST_SUITE_P(
    Rows, RunLengthTable,
    ::testing::Values(
        RunCase{"Empty", {}, {}}, RunCase{"LoneLowByteGoesPlain", {0x3F}, {0x3F}},
        RunCase{"LoneHighByteNeedsCount", {0xC0}, {0xC1, 0xC0}},
        RunCase{"PairBecomesRun", {7, 7, 1}, {0xC2, 7, 1}},
        RunCase{"SixtyThreeIsLongestRun", PcxBytes(63, 0xFF), {0xFF, 0xFF}},
        RunCase{"SixtyFourLeavesALoneLowByte", PcxBytes(64, 0), {0xFF, 0, 0}},
        RunCase{"SixtyFourLeavesALoneHighByte", PcxBytes(64, 0xC5), {0xFF, 0xC5, 0xC1, 0xC5}},
        RunCase{"HundredThirtySplitsTwice", PcxBytes(130, 5), {0xFF, 5, 0xFF, 5, 0xC4, 5}}),
    [](const ::testing::TestParamInfo<RunCase>& info) { return std::string(info.param.Name); });

TEST(PcxBytesPerLine, RoundsUpToWholeEvenBytes) {
    EXPECT_EQ(PcxBytesPerLine(320, 8), 320);
    EXPECT_EQ(PcxBytesPerLine(320, 2), 80);
    EXPECT_EQ(PcxBytesPerLine(9, 1), 2);
    EXPECT_EQ(PcxBytesPerLine(17, 1), 4); // 3 bytes of pixels, padded to 4
    EXPECT_EQ(PcxBytesPerLine(3, 8), 4);
}

// Leaves the pixel rows and palette unset, so a test must fill in what its picture needs.
PcxImage Layout(int width, int height, int bits, int planes) {
    PcxImage picture;
    picture.Width = width;
    picture.Height = height;
    picture.BitsPerPixel = bits;
    picture.Planes = planes;
    return picture;
}

// Indices 0, 1, 2, 3 are the bits 00 01 10 11, or 0x1B. The fifth pixel starts a new byte, 0xC0,
// whose low bits stay zero.
TEST(PackIndexedPixels, TwoBitsPutTheLeftmostPixelHighest) {
    PcxImage picture = Layout(5, 1, 2, 1);
    PackIndexedPixels({0, 1, 2, 3, 3}, picture);
    EXPECT_EQ(picture.PlaneRows, (PcxBytes{0x1B, 0xC0}));
}

// Nine pixels of one bit need two bytes per plane row, so two lines of four planes take 16 bytes.
// Index 15 at the end of the second line sets the high bit of the second byte in all four planes.
TEST(PackIndexedPixels, FourPlanesTakeOneBitOfTheIndexEach) {
    PcxImage picture = Layout(9, 2, 1, 4);
    std::vector<std::uint8_t> indices(18, 0);
    indices[0] = 5; // planes 0 and 2, first pixel
    indices[8] = 8; // plane 3, ninth pixel: the second byte's high bit
    indices[17] = 15;
    PackIndexedPixels(indices, picture);
    // Scan line 0: planes 0 to 3, then scan line 1: planes 0 to 3.
    const PcxBytes expected = {0x80, 0, 0, 0, 0x80, 0, 0, 0x80, 0, 0x80, 0, 0x80, 0, 0x80, 0, 0x80};
    EXPECT_EQ(picture.PlaneRows, expected);
}

// The input holds a red, green, blue triple per pixel. The zero after each three values is
// padding.
TEST(PackRgbPixels, GivesRedGreenBlueRowsPaddedToEven) {
    PcxImage picture = Layout(3, 1, 8, 3);
    PackRgbPixels({1, 2, 3, 4, 5, 6, 7, 8, 9}, picture);
    EXPECT_EQ(picture.PlaneRows, (PcxBytes{1, 4, 7, 0, 2, 5, 8, 0, 3, 6, 9, 0}));
}

TEST(EncodePcx, RefusesPicturesWhoseFieldsDisagree) {
    PcxImage wrongSize = Layout(4, 2, 8, 1);
    wrongSize.Palette256.assign(768, 0);
    wrongSize.PlaneRows.assign(4, 0); // one row short
    EXPECT_TRUE(EncodePcx(wrongSize).empty());

    // The row has the right size here, which leaves the missing palette as the reason to refuse.
    PcxImage noPalette = Layout(4, 1, 8, 1);
    noPalette.PlaneRows.assign(4, 0);
    EXPECT_TRUE(EncodePcx(noPalette).empty());

    // Four pixels of 4 bits take 2 bytes in each of 2 planes, so the 4 bytes fit and the layout
    // itself is what is refused.
    PcxImage unknownLayout = Layout(4, 1, 4, 2);
    unknownLayout.PlaneRows.assign(4, 0);
    EXPECT_TRUE(EncodePcx(unknownLayout).empty());

    // Two indices cannot fill a picture of four pixels.
    PcxImage mismatchedPixels = Layout(4, 1, 1, 1);
    PackIndexedPixels({0, 1}, mismatchedPixels);
    EXPECT_TRUE(EncodePcx(mismatchedPixels).empty());

    PcxImage noBits = Layout(4, 1, 0, 1);
    PackIndexedPixels({0, 0, 0, 0}, noBits);
    EXPECT_TRUE(noBits.PlaneRows.empty());

    // The header's 16-bit fields cannot hold a far corner of 69999, and a width of zero has no far
    // corner.
    EXPECT_TRUE(EncodePcx(Layout(0, 1, 1, 1)).empty());
    EXPECT_TRUE(EncodePcx(Layout(70000, 1, 1, 1)).empty());
}

TEST(EncodePcx, HeaderSaysVersionCodingPaletteKindAndCorner) {
    PcxImage picture = Layout(3, 2, 8, 1);
    picture.Version = 3;
    picture.RunLengthCoded = false;
    picture.PaletteInfo = PcxPaletteInfo::Grey;
    picture.Left = 5;
    picture.Top = 7;
    // With coding off, 0xC5 and 0xFF must be stored without count bytes. The fourth and eighth
    // bytes are padding.
    picture.PlaneRows = {0xC5, 1, 2, 0, 3, 0xFF, 4, 0};
    const PcxBytes file = EncodePcx(picture);
    ASSERT_EQ(file.size(), 128u + 8u) << "stored rows as they are, and no palette for grey";
    EXPECT_EQ(file[1], 3);
    EXPECT_EQ(file[2], 0);
    EXPECT_EQ(HeaderWord(file, 4), 5);
    EXPECT_EQ(HeaderWord(file, 6), 7);
    EXPECT_EQ(HeaderWord(file, 8), 7);  // the far corner: 5 + 3 - 1
    EXPECT_EQ(HeaderWord(file, 10), 8); // 7 + 2 - 1
    EXPECT_EQ(HeaderWord(file, 66), 4);
    EXPECT_EQ(HeaderWord(file, 68), 2);
    EXPECT_EQ(PcxBytes(file.begin() + 128, file.end()), picture.PlaneRows);
    EXPECT_EQ(EncodePcxHeader(picture), PcxBytes(file.begin(), file.begin() + 128));

    // The first puts the far corner at 65534 + 3 - 1 = 65536, one too many. The last would
    // overflow a sum taken in int.
    for (int left : {65534, -1, std::numeric_limits<int>::max()}) {
        picture.Left = left; // the corners would not fit in 16 bits
        EXPECT_TRUE(EncodePcx(picture).empty()) << left;
        EXPECT_TRUE(EncodePcxHeader(picture).empty()) << left;
    }
}

TEST(EncodePcx, CodesEachPlaneRowOnItsOwn) {
    // Two planes' rows of the same byte must not become one run.
    PcxImage picture = Layout(2, 1, 8, 3);
    // Joined, the six bytes would be one run, 0xC6 0x11. Kept apart, the three rows give three
    // runs of two.
    picture.PlaneRows.assign(6, 0x11);
    const PcxBytes file = EncodePcx(picture);
    ASSERT_EQ(file.size(), 128u + 6u);
    EXPECT_EQ(PcxBytes(file.begin() + 128, file.end()),
              (PcxBytes{0xC2, 0x11, 0xC2, 0x11, 0xC2, 0x11}));
}

} // namespace
