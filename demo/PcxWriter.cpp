/*
 * Turns a picture held as rows of plane bytes into the bytes of a PCX file. A caller fills in the
 * picture's fields first, then has PackIndexedPixels or PackRgbPixels build the plane rows from
 * them, and last calls EncodePcx. That checks the fields against the data, then writes the header,
 * the rows and, for some pictures, a palette of 256 colours. Failure is shown by an empty result,
 * not by an exception or a message. The packers and the encoder share one rule for the row length,
 * PcxBytesPerLine, and must keep agreeing on it.
 */
#include "demo/PcxWriter.h"

#include <cstddef>

namespace {

constexpr int HeaderSize = 128;
// A run byte has its two top bits set, which leaves six bits for the count.
constexpr int LongestRun = 63;
constexpr std::uint8_t RunMarker = 0xC0;
constexpr std::uint8_t Palette256Marker = 0x0C;
constexpr int LargestSide = 65535;

// Low byte first, whatever the machine's own order: 639 is 027Fh and is stored as 7Fh, 02h.
void PutWord(PcxBytes& header, int at, int value) {
    header[static_cast<size_t>(at)] = static_cast<std::uint8_t>(value & 0xFF);
    header[static_cast<size_t>(at) + 1] = static_cast<std::uint8_t>((value >> 8) & 0xFF);
}

// The header keeps each side in 16 bits, which also keeps every size below in range.
bool SidesFit(const PcxImage& picture) {
    return picture.Width > 0 && picture.Height > 0 && picture.Width <= LargestSide &&
           picture.Height <= LargestSide;
}

// The far corner is stored too, so it must also fit in 16 bits. Asked only
// once the sides fit, and written so that no sum can overflow.
bool CornerFits(const PcxImage& picture) {
    return picture.Left >= 0 && picture.Top >= 0 &&
           picture.Left <= LargestSide - (picture.Width - 1) &&
           picture.Top <= LargestSide - (picture.Height - 1);
}

bool OneOfTheKnownLayouts(int bits, int planes) {
    if (bits == 1)
        return planes >= 1 && planes <= 4;
    if (bits == 2 || bits == 4)
        return planes == 1;
    return bits == 8 && (planes == 1 || planes == 3 || planes == 4);
}

// Just 8-bit, single-plane colour pictures carry the palette at the end of the file; a grey one
// must come without it.
bool WantsPalette256(const PcxImage& picture) {
    return picture.Planes == 1 && picture.BitsPerPixel == 8 &&
           picture.PaletteInfo == PcxPaletteInfo::Colour;
}

size_t PixelCount(const PcxImage& picture) {
    return static_cast<size_t>(picture.Width) * static_cast<size_t>(picture.Height);
}

// The order matters: the sides are checked before the corner and the sizes are worked out from
// them. The rows must have exactly the expected length, because EncodePcx indexes them without
// further checks. A palette that is missing when wanted, or present when not, is refused as well.
bool FieldsFit(const PcxImage& picture) {
    if (!SidesFit(picture) || !CornerFits(picture))
        return false;
    if (!OneOfTheKnownLayouts(picture.BitsPerPixel, picture.Planes))
        return false;
    const size_t rowBytes =
        static_cast<size_t>(PcxBytesPerLine(picture.Width, picture.BitsPerPixel));
    const size_t expected =
        rowBytes * static_cast<size_t>(picture.Planes) * static_cast<size_t>(picture.Height);
    if (picture.PlaneRows.size() != expected)
        return false;
    return picture.Palette256.size() == (WantsPalette256(picture) ? 768u : 0u);
}

PcxBytes MakeHeader(const PcxImage& picture) {
    PcxBytes header(HeaderSize, 0);
    header[0] = 0x0A; // ZSoft
    header[1] = static_cast<std::uint8_t>(picture.Version);
    header[2] = picture.RunLengthCoded ? 1 : 0;
    header[3] = static_cast<std::uint8_t>(picture.BitsPerPixel);
    PutWord(header, 4, picture.Left);
    PutWord(header, 6, picture.Top);
    // The corners are inclusive, hence the minus 1: a picture 320 wide at Left 0 stores 319.
    PutWord(header, 8, picture.Left + picture.Width - 1);
    PutWord(header, 10, picture.Top + picture.Height - 1);
    PutWord(header, 12, 72); // dots per inch, unused by screens
    PutWord(header, 14, 72);
    for (size_t i = 0; i < picture.HeaderPalette.size(); ++i)
        header[16 + i] = picture.HeaderPalette[i];
    header[65] = static_cast<std::uint8_t>(picture.Planes);
    PutWord(header, 66, PcxBytesPerLine(picture.Width, picture.BitsPerPixel));
    PutWord(header, 68, static_cast<int>(picture.PaletteInfo));
    return header;
}

} // namespace

int PcxBytesPerLine(int width, int bitsPerPixel) {
    // Bits are rounded up to whole bytes, then to an even count. A width of 17 at 1 bit needs 3
    // bytes and gets 4.
    const int bytes = (width * bitsPerPixel + 7) / 8;
    return bytes + (bytes % 2);
}

// Appends to output without clearing it, so rows can follow one another. A hundred bytes of 05h
// become FFh 05h (63 of them) and E5h 05h (the other 37).
void AppendRunLengthRow(const std::uint8_t* row, int length, PcxBytes& output) {
    int at = 0;
    while (at < length) {
        const std::uint8_t value = row[at];
        int run = 1;
        while (at + run < length && run < LongestRun && row[at + run] == value)
            ++run;
        // A lone byte of C0h or more would be read as a count, so it is written as a run of one:
        // C8h becomes C1h C8h. Smaller lone bytes go out as they are.
        if (run > 1 || value >= RunMarker)
            output.push_back(static_cast<std::uint8_t>(RunMarker | run));
        output.push_back(value);
        at += run;
    }
}

// Needs only sides and a corner that fit; the layout, the rows and the palette are not checked, so
// a header can be made before there are any pixels.
PcxBytes EncodePcxHeader(const PcxImage& picture) {
    if (!SidesFit(picture) || !CornerFits(picture))
        return PcxBytes();
    return MakeHeader(picture);
}

PcxBytes EncodePcx(const PcxImage& picture) {
    if (!FieldsFit(picture))
        return PcxBytes();
    PcxBytes file = MakeHeader(picture);
    if (!picture.RunLengthCoded) {
        file.insert(file.end(), picture.PlaneRows.begin(), picture.PlaneRows.end());
    } else {
        const int rowBytes = PcxBytesPerLine(picture.Width, picture.BitsPerPixel);
        const size_t rows =
            static_cast<size_t>(picture.Height) * static_cast<size_t>(picture.Planes);
        // Each plane's row is coded on its own, so no run crosses a scan line.
        for (size_t row = 0; row < rows; ++row)
            AppendRunLengthRow(&picture.PlaneRows[row * static_cast<size_t>(rowBytes)], rowBytes,
                               file);
    }
    // FieldsFit has already made sure that a palette is present exactly when the picture wants
    // one. The marker and the 768 bytes must stay last, since readers look for them counting back
    // from the end of the file.
    if (!picture.Palette256.empty()) {
        file.push_back(Palette256Marker);
        file.insert(file.end(), picture.Palette256.begin(), picture.Palette256.end());
    }
    return file;
}

void PackIndexedPixels(const std::vector<std::uint8_t>& indices, PcxImage& picture) {
    picture.PlaneRows.clear(); // left empty on bad fields, so EncodePcx refuses the picture
    const int bits = picture.BitsPerPixel;
    const int planes = picture.Planes;
    if (!SidesFit(picture) || planes < 1 || planes > 4)
        return;
    if (bits != 1 && bits != 2 && bits != 4 && bits != 8)
        return;
    if (indices.size() != PixelCount(picture))
        return;
    const int rowBytes = PcxBytesPerLine(picture.Width, bits);
    const int pixelsPerByte = 8 / bits;
    const std::uint8_t valueMask = static_cast<std::uint8_t>((1u << bits) - 1u);
    // Starting from zero matters twice: pixels are merged in with OR, and the padding at the end
    // of each row stays 0.
    picture.PlaneRows.assign(static_cast<size_t>(rowBytes) * static_cast<size_t>(planes) *
                                 static_cast<size_t>(picture.Height),
                             0);
    for (int y = 0; y < picture.Height; ++y) {
        for (int x = 0; x < picture.Width; ++x) {
            const std::uint8_t index =
                indices[static_cast<size_t>(y) * static_cast<size_t>(picture.Width) +
                        static_cast<size_t>(x)];
            // The leftmost pixel takes the highest bits. At 2 bits a pixel, x = 5 is the second
            // pixel of byte 1, so its value is shifted by 4.
            const int shift = (pixelsPerByte - 1 - x % pixelsPerByte) * bits;
            for (int plane = 0; plane < planes; ++plane) {
                // With several planes each one takes a single bit of the index, plane 0 the
                // lowest: index 13 (1101b) sets planes 0, 2 and 3. With one plane, bits too high
                // for the pixel size are cut off.
                const std::uint8_t value = planes == 1
                                               ? static_cast<std::uint8_t>(index & valueMask)
                                               : static_cast<std::uint8_t>((index >> plane) & 1u);
                // All planes of a scan line come before the next line, so the row number is y *
                // planes + plane.
                const size_t at = (static_cast<size_t>(y) * static_cast<size_t>(planes) +
                                   static_cast<size_t>(plane)) *
                                      static_cast<size_t>(rowBytes) +
                                  static_cast<size_t>(x / pixelsPerByte);
                picture.PlaneRows[at] |= static_cast<std::uint8_t>(value << shift);
            }
        }
    }
}

// Splits the triples into a red, a green and a blue row for each scan line. BitsPerPixel and
// Planes are not looked at here; they must be 8 and 3 to describe the rows this builds.
void PackRgbPixels(const std::vector<std::uint8_t>& rgb, PcxImage& picture) {
    picture.PlaneRows.clear(); // left empty on bad fields, so EncodePcx refuses the picture
    if (!SidesFit(picture) || rgb.size() / 3 != PixelCount(picture) || rgb.size() % 3 != 0)
        return;
    const size_t rowBytes = static_cast<size_t>(PcxBytesPerLine(picture.Width, 8));
    const size_t width = static_cast<size_t>(picture.Width);
    picture.PlaneRows.assign(rowBytes * 3 * static_cast<size_t>(picture.Height), 0);
    for (size_t y = 0; y < static_cast<size_t>(picture.Height); ++y)
        for (size_t plane = 0; plane < 3; ++plane)
            for (size_t x = 0; x < width; ++x)
                picture.PlaneRows[(y * 3 + plane) * rowBytes + x] =
                    rgb[(y * width + x) * 3 + plane];
}
