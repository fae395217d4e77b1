// Each family of PCX layouts decoded from small files built byte by byte; the
// expected pixels follow from the format's definition.
#include <gtest/gtest.h>

#include "tests/pcx/PcxTestFiles.h"

namespace {

// The EGA's default palette, which is also the CGA's 16 colours.
const std::uint32_t Ega[16] = {0x000000, 0x0000AA, 0x00AA00, 0x00AAAA, 0xAA0000, 0xAA00AA,
                               0xAA5500, 0xAAAAAA, 0x555555, 0x5555FF, 0x55FF55, 0x55FFFF,
                               0xFF5555, 0xFF55FF, 0xFFFF55, 0xFFFFFF};

Bytes EncodeLines(const PcxFields& fields, const std::vector<Bytes>& lines) {
    Bytes file = PcxHeaderBytes(fields);
    for (const Bytes& line : lines) {
        // Coding line by line keeps runs from crossing a line end. Tests that want such runs code
        // the data as one piece or write it by hand.
        Bytes coded = fields.Encoding == 1 ? Rle(line) : line;
        file.insert(file.end(), coded.begin(), coded.end());
    }
    return file;
}

// A failed ASSERT leaves this helper but not the calling test, so the loops over cases go on. The
// name is added to the messages to show which case failed. The empty warning is part of the check:
// a picture that decodes with a complaint does not pass.
void ExpectPicture(const Bytes& file, int width, int height,
                   const std::vector<std::uint32_t>& pixels, const std::string& name) {
    Decoded decoded = Decode(file);
    ASSERT_TRUE(decoded.Ok) << name << ": " << decoded.Error;
    EXPECT_EQ(decoded.Picture.Width, width) << name;
    EXPECT_EQ(decoded.Picture.Height, height) << name;
    EXPECT_EQ(Pixels(decoded.Picture), pixels) << name;
    EXPECT_EQ(decoded.Picture.Warning, "") << name;
}

std::vector<std::uint32_t> Lookup(const std::vector<int>& indices, const std::uint32_t* colours) {
    std::vector<std::uint32_t> pixels;
    for (int index : indices)
        pixels.push_back(colours[index]);
    return pixels;
}

// The highest bit of a byte is the leftmost pixel, and plane p adds 1 << p to its index. In the
// first row of "2x2", planes 0 and 2 hold 0x80 and planes 1 and 3 hold 0x40, so the left pixel is
// 1 + 4 = 5 and the right one 2 + 8 = 10. The nine-wide case reaches into the second byte of both
// planes: its last pixel has both bits set and gives 3.
TEST(PcxDecode, PlanarEgaPictures) {
    struct Case {
        const char* Name;
        int Planes, Version, Width, Height;
        std::vector<Bytes> Lines; // plane 0 first, two bytes per plane
        std::vector<int> Indices;
    };
    const Case cases[] = {
        {"4 planes, 2x2",
         4,
         5,
         2,
         2,
         {{0x80, 0, 0x40, 0, 0x80, 0, 0x40, 0}, {0x80, 0, 0x80, 0, 0x80, 0, 0x80, 0}},
         {5, 10, 15, 0}},
        {"4 planes, version 3",
         4,
         3,
         2,
         2,
         {{0x80, 0, 0x40, 0, 0x80, 0, 0x40, 0}, {0x80, 0, 0x80, 0, 0x80, 0, 0x80, 0}},
         {5, 10, 15, 0}},
        {"3 planes", 3, 5, 2, 1, {{0x40, 0, 0x80, 0, 0x80, 0}}, {6, 1}},
        {"2 planes, 9 wide", 2, 2, 9, 1, {{0x80, 0x80, 0x01, 0x80}}, {1, 0, 0, 0, 0, 0, 0, 2, 3}},
    };
    const std::vector<std::uint32_t> headerColours = TestColours(16);
    for (const Case& c : cases) {
        PcxFields fields = Fields(1, c.Planes, c.Width, c.Height, 2);
        fields.Version = c.Version;
        fields.HeaderPalette = Triples(headerColours);
        // The header colours are written in version 3 files too, so the test fails if the decoder
        // takes them there in place of the default palette.
        const std::uint32_t* colours = c.Version == 3 ? Ega : headerColours.data();
        ExpectPicture(EncodeLines(fields, c.Lines), c.Width, c.Height, Lookup(c.Indices, colours),
                      c.Name);
    }
}

TEST(PcxDecode, MonoPicturesTakeHeaderColoursOnlyWhenTheyAreReal) {
    struct Case {
        const char* Name;
        int Version;
        std::vector<std::uint32_t> Header;
        std::uint32_t Zero, One;
    };
    // The header colours count when the version has a palette and the first two entries make a
    // believable pair, even white before black, which inverts the picture. The other cases fall
    // back to black and white: an empty header or one colour twice would hide the picture, and the
    // EGA default would draw it in dark blue on black.
    const Case cases[] = {
        {"two colours in a version 5 header", 5, {0xFF0000, 0x0000FF}, 0xFF0000, 0x0000FF},
        {"two colours in a version 2 header", 2, {0xFFFFFF, 0x000000}, 0xFFFFFF, 0x000000},
        {"empty header", 5, {}, 0x000000, 0xFFFFFF},
        {"version 3 has no palette", 3, {0xFF0000, 0x0000FF}, 0x000000, 0xFFFFFF},
        {"version 0 has no palette", 0, {0xFF0000, 0x0000FF}, 0x000000, 0xFFFFFF},
        {"EGA default left in the header", 5, {0x000000, 0x0000AA, 0x00AA00}, 0x000000, 0xFFFFFF},
        {"Photoshop's filler", 5, {0x0F0F0F, 0x0E0E0E, 0x0D0D0D}, 0x000000, 0xFFFFFF},
        {"one colour twice", 5, {0xFFFFFF, 0xFFFFFF}, 0x000000, 0xFFFFFF},
    };
    for (const Case& c : cases) {
        PcxFields fields = Fields(1, 1, 10, 1, 2);
        fields.Version = c.Version;
        fields.HeaderPalette = Triples(c.Header);
        std::uint32_t colours[2] = {c.Zero, c.One};
        // 0xA5 is 10100101 and the top bits of 0xC0 are 11, which gives the ten pixels below. The
        // last six bits are padding.
        ExpectPicture(EncodeLines(fields, {{0xA5, 0xC0}}), 10, 1,
                      Lookup({1, 0, 1, 0, 0, 1, 0, 1, 1, 1}, colours), c.Name);
    }
}

TEST(PcxDecode, CgaPicturesReadTheColourSelectSettings) {
    struct Case {
        const char* Name;
        int Version;
        Bytes Header;
        std::vector<std::uint32_t> Colours; // indices 0-3
    };
    // The upper half of the first header byte picks the background from the 16 colours: 0x40 gives
    // 4, red. In the fourth byte 0x20 means bright, 0x40 selects palette 1, and 0x80 turns the
    // colour burst off, in which case 0x40 no longer matters. So 0x60 is palette 1, bright. With
    // 0x1F and 0x3F the lower bits are set as well and must change nothing. Versions 3 and 0
    // ignore these bytes: their background stays black although the first byte is 0x40.
    const Case cases[] = {
        {"palette 0, dim", 2, {0x00, 0, 0, 0x00}, {0x000000, 0x00AA00, 0xAA0000, 0xAA5500}},
        {"palette 0, bright, blue background",
         2,
         {0x10, 0, 0, 0x20},
         {0x0000AA, 0x55FF55, 0xFF5555, 0xFFFF55}},
        {"palette 1, dim, white background",
         2,
         {0xF0, 0, 0, 0x40},
         {0xFFFFFF, 0x00AAAA, 0xAA00AA, 0xAAAAAA}},
        {"palette 1, bright, red background",
         4,
         {0x40, 0, 0, 0x60},
         {0xAA0000, 0x55FFFF, 0xFF55FF, 0xFFFFFF}},
        {"colour burst off, dim", 5, {0x00, 0, 0, 0x80}, {0x000000, 0x00AAAA, 0xAA0000, 0xAAAAAA}},
        {"colour burst off ignores the palette bit",
         5,
         {0x00, 0, 0, 0xC0},
         {0x000000, 0x00AAAA, 0xAA0000, 0xAAAAAA}},
        {"colour burst off, bright, green background",
         5,
         {0x20, 0, 0, 0xA0},
         {0x00AA00, 0x55FFFF, 0xFF5555, 0xFFFFFF}},
        {"low bits are not settings",
         2,
         {0x1F, 0x12, 0x34, 0x3F, 0x56},
         {0x0000AA, 0x55FF55, 0xFF5555, 0xFFFF55}},
        {"version 5 with RGB triples",
         5,
         Triples({0x000000, 0x0000FF, 0x00FF00, 0xFF0000}),
         {0x000000, 0x0000FF, 0x00FF00, 0xFF0000}},
        {"version 3: BIOS default",
         3,
         {0x40, 0, 0, 0x00},
         {0x000000, 0x55FFFF, 0xFF55FF, 0xFFFFFF}},
        {"version 0: BIOS default",
         0,
         {0x40, 0, 0, 0x00},
         {0x000000, 0x55FFFF, 0xFF55FF, 0xFFFFFF}},
    };
    for (const Case& c : cases) {
        PcxFields fields = Fields(2, 1, 5, 1, 2);
        fields.Version = c.Version;
        fields.HeaderPalette = c.Header;
        std::vector<std::uint32_t> pixels = c.Colours;
        // 0x1B is 00 01 10 11, the four indices in order, and 0x80 starts with 10. The fifth pixel
        // is therefore index 2 again, read from the second byte.
        pixels.push_back(c.Colours[2]);
        ExpectPicture(EncodeLines(fields, {{0x1B, 0x80}}), 5, 1, pixels, c.Name);
    }
}

TEST(PcxDecode, SixteenColourPackedPictures) {
    struct Case {
        const char* Name;
        int Version;
        bool HeaderGiven;
        bool ExpectEga;
    };
    // The two flags are separate because a version 3 file has header colours and must still be
    // shown with the default palette.
    const Case cases[] = {
        {"version 5 header", 5, true, false},          {"version 2 header", 2, true, false},
        {"version 4 header", 4, true, false},          {"version 3: EGA default", 3, true, true},
        {"empty header: EGA default", 5, false, true},
    };
    const std::vector<std::uint32_t> headerColours = TestColours(16);
    for (const Case& c : cases) {
        PcxFields fields = Fields(4, 1, 3, 1, 2);
        fields.Version = c.Version;
        if (c.HeaderGiven)
            fields.HeaderPalette = Triples(headerColours);
        const std::uint32_t* colours = c.ExpectEga ? Ega : headerColours.data();
        // Two pixels share a byte, the left one in the upper half: 0x1E gives 1 and 14, 0xF0 gives
        // 15. The lower half of the last byte is padding.
        ExpectPicture(EncodeLines(fields, {{0x1E, 0xF0}}), 3, 1, Lookup({1, 14, 15}, colours),
                      c.Name);
    }
}

TEST(PcxDecode, EightBitPicturesUseThePaletteAtTheEnd) {
    // The filler colour belongs to indices the picture does not use, so a pixel read with a wrong
    // index shows up as 0x777777.
    std::vector<std::uint32_t> colours(256, 0x777777);
    colours[0] = 0x102030;
    colours[1] = 0xFFEEDD;
    colours[255] = 0x0A0B0C;
    // Value 2 marks a grey picture elsewhere in these tests; a palette at the end of the file must
    // win over it.
    for (int paletteInfo : {1, 2}) {
        PcxFields fields = Fields(8, 1, 3, 2, 4);
        fields.PaletteInfo = paletteInfo;
        Bytes file =
            Join({EncodeLines(fields, {{0, 1, 255, 1}, {255, 255, 0, 0}}), VgaPalette(colours)});
        ExpectPicture(file, 3, 2, {0x102030, 0xFFEEDD, 0x0A0B0C, 0x0A0B0C, 0x0A0B0C, 0x102030},
                      "palette info " + std::to_string(paletteInfo));
    }
}

TEST(PcxDecode, EightBitPicturesWithoutPaletteAreGrey) {
    struct Case {
        const char* Name;
        int PaletteInfo;
        Bytes Trailer;
        std::string Warning;
    };
    // Cut to 300 bytes, while 256 colours of three bytes take 768. What is left must not be used
    // in part: the picture turns grey, and the warning differs from the one for a palette that is
    // absent. It is given even when the header says grey.
    Bytes shortPalette = VgaPalette(TestColours(16));
    shortPalette.resize(300);
    const Case cases[] = {
        {"grey picture", 2, {}, ""},
        {"colour picture without palette",
         1,
         {},
         "no 256-colour palette at the end of the file; shown in grey levels"},
        {"palette cut short", 1, shortPalette,
         "the 256-colour palette is cut short; shown in grey levels"},
        {"grey picture, palette cut short", 2, shortPalette,
         "the 256-colour palette is cut short; shown in grey levels"},
    };
    for (const Case& c : cases) {
        PcxFields fields = Fields(8, 1, 3, 1, 4);
        fields.PaletteInfo = c.PaletteInfo;
        Decoded decoded =
            Decode(Join({EncodeLines(fields, {{0x00, 0x40, 0xFF, 0x12}}), c.Trailer}));
        ASSERT_TRUE(decoded.Ok) << c.Name << ": " << decoded.Error;
        EXPECT_EQ(Pixels(decoded.Picture),
                  (std::vector<std::uint32_t>{0x000000, 0x404040, 0xFFFFFF}))
            << c.Name;
        EXPECT_EQ(decoded.Picture.Warning, c.Warning) << c.Name;
    }
}

TEST(PcxDecode, TrueColourPictures) {
    PcxFields rgb = Fields(8, 3, 2, 2, 2);
    // A line holds its red bytes, then green, then blue. The first row has red 11 22, green 33 44
    // and blue 55 66, which makes the pixels 113355 and 224466. The second row uses 0xC0, 0xFF and
    // 0xFE, values that must be coded as runs.
    Bytes rgbFile = EncodeLines(
        rgb, {{0x11, 0x22, 0x33, 0x44, 0x55, 0x66}, {0xC0, 0xFF, 0x00, 0x01, 0xFE, 0x80}});
    ExpectPicture(rgbFile, 2, 2, {0x113355, 0x224466, 0xC000FE, 0xFF0180}, "24-bit");

    // Alpha 128 halves the colour (rounded), 255 keeps it, 0 leaves black.
    PcxFields rgba = Fields(8, 4, 3, 1, 4);
    // Planes come as red, green, blue, alpha, four bytes each, with 9 as padding. The first pixel
    // is 200, 100, 50 with alpha 128: 200 * 128 / 255 rounds to 100, the others to 50 and 25,
    // which is 0x643219.
    Bytes rgbaFile =
        EncodeLines(rgba, {{200, 16, 255, 9, 100, 32, 255, 9, 50, 48, 255, 9, 128, 255, 0, 9}});
    ExpectPicture(rgbaFile, 3, 1, {0x643219, 0x102030, 0x000000}, "32-bit over black");
}

// Lines long enough for the decoder's bulk paths (eight bytes at a time,
// sixteen pixels at a time), with runs of every length, literals, values that
// must be coded as runs, padding, and (coded as one stream) runs across line ends.
TEST(PcxDecode, LongLines) {
    // One byte of padding per line, so a decoder that steps by the width and not by the line
    // length drifts by a pixel with each row.
    const int width = 203, height = 4, bytesPerLine = 204;
    const unsigned char values[] = {0x00, 0x7F, 0xC0, 0xFF, 0x12, 0xBF, 0xC1, 0x80};
    Bytes raw;
    // Runs grow by one: two of 0x7F, three of 0xC0, four of 0xFF and so on through the eight
    // values. The last one takes the total from 779 to 819 bytes, and the resize below trims it to
    // the 816 that four lines need.
    for (int length = 1; raw.size() < size_t(bytesPerLine) * height; ++length)
        raw.insert(raw.end(), size_t(length % 70 + 1), values[length % 8]);
    raw.resize(size_t(bytesPerLine) * height);
    // Multiplying by 0x010101 copies a grey value into all three channels, so 0x12 becomes
    // 0x121212. The padding byte is left out because x stops at the width.
    std::vector<std::uint32_t> grey;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            grey.push_back(raw[size_t(y * bytesPerLine + x)] * 0x010101u);

    PcxFields fields = Fields(8, 1, width, height, bytesPerLine);
    fields.PaletteInfo = 2;
    std::vector<Bytes> lines;
    for (int y = 0; y < height; ++y)
        lines.emplace_back(raw.begin() + y * bytesPerLine, raw.begin() + (y + 1) * bytesPerLine);
    ExpectPicture(EncodeLines(fields, lines), width, height, grey, "coded line by line");
    // Here the runs cross line ends and take in the padding bytes, yet the pixels must be the same
    // as before.
    ExpectPicture(Join({PcxHeaderBytes(fields), Rle(raw)}), width, height, grey,
                  "coded as one stream");
    // The same lines without run coding: 0xC0, 0xC1 and 0xFF must now pass as plain pixels.
    fields.Encoding = 0;
    ExpectPicture(EncodeLines(fields, lines), width, height, grey, "stored");

    // Three planes of 37 pixels: two blocks of sixteen and five more.
    const int rgbWidth = 37;
    PcxFields rgb = Fields(8, 3, rgbWidth, 2, 38);
    std::vector<Bytes> rgbLines;
    std::vector<std::uint32_t> rgbPixels;
    for (int y = 0; y < 2; ++y) {
        // The loop below overwrites 37 of the 38 bytes in a plane, so 0xEE stays as padding and
        // would be seen if it were taken for a pixel.
        Bytes line(3 * 38, 0xEE);
        for (int x = 0; x < rgbWidth; ++x) {
            // The three channels follow different formulas, so swapped planes or shifted pixels do
            // not match. All values fit a byte: red reaches 180 + 1 = 181 and green falls to 255 -
            // 108 = 147. For x = 1, y = 0 the pixel is 5, 252, 91, or 0x05FC5B.
            unsigned char r = static_cast<unsigned char>(x * 5 + y),
                          g = static_cast<unsigned char>(255 - x * 3),
                          b = static_cast<unsigned char>(x ^ 0x5A ^ y);
            line[size_t(x)] = r;
            line[size_t(38 + x)] = g;
            line[size_t(76 + x)] = b;
            rgbPixels.push_back(std::uint32_t(r) << 16 | std::uint32_t(g) << 8 | b);
        }
        rgbLines.push_back(line);
    }
    ExpectPicture(EncodeLines(rgb, rgbLines), rgbWidth, 2, rgbPixels, "24-bit");
}

// Data streams written out by hand, as the layouts around runs and padding
// are what they test.
TEST(PcxDecode, ScanLineLayouts) {
    struct Case {
        const char* Name;
        PcxFields Header;
        Bytes Data;
        int Width, Height;
        std::vector<std::uint32_t> Pixels;
    };
    // Palette info 2 makes these cases grey, so the expected pixels repeat the data byte and no
    // warning is due for a missing palette.
    auto grey = [](int width, int height, int bytesPerLine) {
        PcxFields fields = Fields(8, 1, width, height, bytesPerLine);
        fields.PaletteInfo = 2;
        return fields;
    };
    PcxFields window = grey(2, 1, 2);
    // The size is still 11 - 10 + 1 = 2 by 1. The corner counts only in that difference and must
    // not move or crop the pixels.
    window.Xmin = 10;
    window.Xmax = 11;
    window.Ymin = 5;
    window.Ymax = 5;
    PcxFields stored = grey(2, 2, 2);
    stored.Encoding = 0;
    PcxFields storedRgb = Fields(8, 3, 1, 1, 2);
    storedRgb.Encoding = 0;
    // A run belongs to the data stream, not to a line. In the first case C6 07 fills the four
    // pixels of row one and two of row two. In the second C3 10 covers both reds and the first
    // green, then 20 is the second green and C2 30 both blues, giving 101030 and 102030. Padding
    // may be a plain byte or part of a run, and it is skipped in each plane: with three bytes per
    // line and one pixel, two of the three are dropped.
    const Case cases[] = {
        {"run across a line end",
         grey(4, 2, 4),
         {0xC6, 0x07, 0xC2, 0x08},
         4,
         2,
         {0x070707, 0x070707, 0x070707, 0x070707, 0x070707, 0x070707, 0x080808, 0x080808}},
        {"run across plane lines",
         Fields(8, 3, 2, 1, 2),
         {0xC3, 0x10, 0x20, 0xC2, 0x30},
         2,
         1,
         {0x101030, 0x102030}},
        {"odd bytes per line",
         grey(2, 2, 3),
         {0x01, 0x02, 0x55, 0x03, 0x04, 0xC1, 0xEE},
         2,
         2,
         {0x010101, 0x020202, 0x030303, 0x040404}},
        {"padding in each plane",
         Fields(8, 3, 1, 1, 3),
         {0x10, 0xC2, 0xAA, 0x20, 0xC2, 0xBB, 0x30, 0xC2, 0xCC},
         1,
         1,
         {0x102030}},
        {"window away from 0,0", window, {0x05, 0x06}, 2, 1, {0x050505, 0x060606}},
        {"encoding 0 stores count-like bytes as pixels",
         stored,
         {0xC5, 0xC1, 0x07, 0xFF},
         2,
         2,
         {0xC5C5C5, 0xC1C1C1, 0x070707, 0xFFFFFF}},
        {"encoding 0 with planes",
         storedRgb,
         {0xC1, 0xEE, 0xC2, 0xEE, 0xC3, 0xEE},
         1,
         1,
         {0xC1C2C3}},
    };
    for (const Case& c : cases)
        ExpectPicture(Join({PcxHeaderBytes(c.Header), c.Data}), c.Width, c.Height, c.Pixels,
                      c.Name);
}

} // namespace
