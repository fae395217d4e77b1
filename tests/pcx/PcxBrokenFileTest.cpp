// Files that cannot be decoded are refused with a reason; files whose data
// ends early still give a picture, black where the data ran out.
#include <gtest/gtest.h>

#include <functional>

#include "tests/pcx/PcxTestFiles.h"

namespace {

// A good 2x2 grey picture, its header changed by each case.
Bytes GreyPicture(const std::function<void(PcxFields&)>& change) {
    PcxFields fields = Fields(8, 1, 2, 2, 2);
    fields.PaletteInfo = 2;
    // The change comes before the header is turned into bytes. The picture data stays two rows of
    // two pixels, whatever the header then claims.
    change(fields);
    return Join({PcxHeaderBytes(fields), Rle({1, 2}), Rle({3, 4})});
}

TEST(PcxBrokenFile, RefusedWithAReason) {
    struct Case {
        const char* Name;
        Bytes File;
        std::string Error;
    };
    // Cut to 127 bytes below, one short of the 128-byte header.
    Bytes good = GreyPicture([](PcxFields&) {});
    const Case cases[] = {
        {"empty file", {}, "truncated header"},
        {"header cut short", Bytes(good.begin(), good.begin() + 127), "truncated header"},
        {"not a pcx file", GreyPicture([](PcxFields& f) { f.Manufacturer = 0x0B; }),
         "unknown manufacturer 11 (not a pcx file)"},
        {"version 1", GreyPicture([](PcxFields& f) { f.Version = 1; }), "unknown version 1"},
        {"version 7", GreyPicture([](PcxFields& f) { f.Version = 7; }), "unknown version 7"},
        {"encoding 2", GreyPicture([](PcxFields& f) { f.Encoding = 2; }), "unknown encoding 2"},
        {"2 bits in 2 planes", GreyPicture([](PcxFields& f) {
             // Two bits per pixel are accepted in one plane, so it is the pair of values that is
             // refused here.
             f.BitsPerPixel = 2;
             f.Planes = 2;
         }),
         "unknown layout of 2 bits per pixel in 2 planes"},
        {"8 bits in 2 planes", GreyPicture([](PcxFields& f) { f.Planes = 2; }),
         "unknown layout of 8 bits per pixel in 2 planes"},
        {"no planes", GreyPicture([](PcxFields& f) { f.Planes = 0; }),
         "unknown layout of 8 bits per pixel in 0 planes"},
        {"24 bits in 1 plane", GreyPicture([](PcxFields& f) { f.BitsPerPixel = 24; }),
         "unknown layout of 24 bits per pixel in 1 plane"},
        {"xmax one below xmin", GreyPicture([](PcxFields& f) {
             // The width is xmax - xmin + 1, here 9 - 10 + 1 = 0.
             f.Xmin = 10;
             f.Xmax = 9;
         }),
         "empty width: xmax 9 is one less than xmin 10"},
        {"ymax one below ymin", GreyPicture([](PcxFields& f) {
             // 65535 - 0 + 1 is 65536, which is 0 in 16 bits, so this counts as an empty height
             // and not as a huge one.
             f.Ymin = 0;
             f.Ymax = 65535;
         }),
         "empty height: ymax 65535 is one less than ymin 0"},
        {"xmax below xmin wraps to a wide picture", GreyPicture([](PcxFields& f) {
             // 8 - 10 + 1 is -1, which wraps to 65535 in 16 bits. The width is therefore not
             // refused as empty, and the two bytes per line are what fails.
             f.Xmin = 10;
             f.Xmax = 8;
         }),
         "bytes per line 2 is too small for 65535 pixels of 8 bits"},
        {"too many pixels", GreyPicture([](PcxFields& f) {
             // The line length is raised along with the size; otherwise the check of bytes per
             // line would refuse the file before its size counted.
             f.Xmax = 65534;
             f.Ymax = 65534;
             f.BytesPerLine = 65535;
         }),
         "picture of 65535x65535 is larger than 256 megapixels"},
        {"one pixel too many", GreyPicture([](PcxFields& f) {
             // 16000 by 16000 is exactly 256 million pixels, so this is one column over. The line
             // length is again large enough not to fail first.
             f.Xmax = 16000;
             f.Ymax = 15999;
             f.BytesPerLine = 16002;
         }),
         "picture of 16001x16000 is larger than 256 megapixels"},
        {"bytes per line too small for 8 bits",
         GreyPicture([](PcxFields& f) { f.BytesPerLine = 1; }),
         "bytes per line 1 is too small for 2 pixels of 8 bits"},
        {"bytes per line too small for 1 bit", GreyPicture([](PcxFields& f) {
             // Seventeen pixels of one bit need three bytes, and two hold only sixteen.
             f.BitsPerPixel = 1;
             f.Xmax = 16;
         }),
         "bytes per line 2 is too small for 17 pixels of 1 bit"},
        {"no bytes per line", GreyPicture([](PcxFields& f) { f.BytesPerLine = 0; }),
         "bytes per line 0 is too small for 2 pixels of 8 bits"},
    };
    for (const Case& c : cases) {
        Decoded decoded = Decode(c.File);
        EXPECT_FALSE(decoded.Ok) << c.Name;
        EXPECT_EQ(decoded.Error, c.Error) << c.Name;
        // A refused file must not leave part of a picture behind.
        EXPECT_TRUE(decoded.Picture.Rgb.empty()) << c.Name;
    }
}

// Rows count only when complete: a row that the data fills in part is black from its first pixel,
// and the warning names the number of whole rows. Decoding still succeeds, so callers learn of the
// loss from the warning alone.
TEST(PcxBrokenFile, DataEndingEarlyLeavesTheRestBlack) {
    struct Case {
        const char* Name;
        PcxFields Header;
        Bytes Data;
        Bytes Trailer;
        std::vector<std::uint32_t> Pixels;
        std::string Warning;
    };
    // Palette info 2 marks the picture as grey, so the missing palette adds no second warning to
    // these cases.
    auto grey = [](int encoding) {
        PcxFields fields = Fields(8, 1, 2, 3, 2);
        fields.PaletteInfo = 2;
        fields.Encoding = encoding;
        return fields;
    };
    // Values 1 and 2 become red and green, which tells a palette lookup from grey levels.
    std::vector<std::uint32_t> colours(256, 0);
    colours[1] = 0xFF0000;
    colours[2] = 0x00FF00;
    // In "count with no value", C4 05 gives four pixels of 5, two whole rows, and the lone C2 adds
    // nothing. In the stored case C1 C2 C3 are plain pixels, and the third is dropped with its
    // unfinished row. Before the palette, the second row has one byte of its own; the palette's
    // bytes must not complete it. When two things are wrong, the warnings are joined by "; ".
    const Case cases[] = {
        {"rle data for one row",
         grey(1),
         {0x01, 0x02},
         {},
         {0x010101, 0x020202, 0, 0, 0, 0},
         "data ends after row 1 of 3; the rest is black"},
        {"row cut in the middle",
         grey(1),
         {0x01, 0x02, 0x03},
         {},
         {0x010101, 0x020202, 0, 0, 0, 0},
         "data ends after row 1 of 3; the rest is black"},
        {"count with no value",
         grey(1),
         {0xC4, 0x05, 0xC2},
         {},
         {0x050505, 0x050505, 0x050505, 0x050505, 0, 0},
         "data ends after row 2 of 3; the rest is black"},
        {"no data",
         grey(1),
         {},
         {},
         {0, 0, 0, 0, 0, 0},
         "data ends after row 0 of 3; the rest is black"},
        {"stored data short",
         grey(0),
         {0xC1, 0xC2, 0xC3},
         {},
         {0xC1C1C1, 0xC2C2C2, 0, 0, 0, 0},
         "data ends after row 1 of 3; the rest is black"},
        // The palette is not taken for picture data.
        {"short data before the palette",
         Fields(8, 1, 2, 3, 2),
         {0x01, 0x02, 0x02},
         VgaPalette(colours),
         {0xFF0000, 0x00FF00, 0, 0, 0, 0},
         "data ends after row 1 of 3; the rest is black"},
        {"short data, no palette",
         Fields(8, 1, 2, 3, 2),
         {0x01, 0x02},
         {},
         {0x010101, 0x020202, 0, 0, 0, 0},
         "data ends after row 1 of 3; the rest is black; no 256-colour palette at the end of "
         "the file; shown in grey levels"},
    };
    for (const Case& c : cases) {
        // The trailer follows the data directly, with no gap to show where the picture ends.
        Decoded decoded = Decode(Join({PcxHeaderBytes(c.Header), c.Data, c.Trailer}));
        ASSERT_TRUE(decoded.Ok) << c.Name << ": " << decoded.Error;
        EXPECT_EQ(decoded.Picture.Width, 2) << c.Name;
        EXPECT_EQ(decoded.Picture.Height, 3) << c.Name;
        EXPECT_EQ(Pixels(decoded.Picture), c.Pixels) << c.Name;
        EXPECT_EQ(decoded.Picture.Warning, c.Warning) << c.Name;
    }
}

} // namespace
