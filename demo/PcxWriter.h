// Writing ZSoft PCX files: the 128-byte header, the run-length coded scan
// lines and, for 256-colour pictures, the palette after the picture. The demo
// pictures, the decode benchmark's picture and the decoder's fuzz seeds are all
// written here.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

using PcxBytes = std::vector<std::uint8_t>;

enum class PcxPaletteInfo : std::uint8_t { Colour = 1, Grey = 2 };

struct PcxImage {
    int Width = 0;
    int Height = 0;
    int BitsPerPixel = 8; // in each plane
    int Planes = 1;
    // 5 is PC Paintbrush 3.0 and later; older versions say less of the palette.
    int Version = 5;
    bool RunLengthCoded = true; // false: the scan lines are stored as they are
    PcxPaletteInfo PaletteInfo = PcxPaletteInfo::Colour;
    // Where the picture's top left corner lies; readers show it at the origin.
    int Left = 0;
    int Top = 0;
    // 16 RGB triplets; for CGA pictures bytes 0 and 3 say the background and
    // the foreground palette instead.
    std::array<std::uint8_t, 48> HeaderPalette{};
    // 768 bytes for 8-bit colour pictures of one plane, empty otherwise: an
    // 8-bit grey picture has no palette.
    PcxBytes Palette256;
    // Height scan lines, each Planes rows of PcxBytesPerLine bytes.
    PcxBytes PlaneRows;
};

// The bytes of one plane's row: whole bytes, and always an even number of them.
int PcxBytesPerLine(int width, int bitsPerPixel);

// Appends row, run-length coded: a byte of 0xC0 or more, or a byte repeated,
// goes as a count byte (0xC0 + 1..63) followed by the value.
void AppendRunLengthRow(const std::uint8_t* row, int length, PcxBytes& output);

// The 128-byte header alone, for files whose body is made by other means;
// empty when the sides or the corner do not fit in the header's 16-bit fields.
PcxBytes EncodePcxHeader(const PcxImage& picture);

// The whole file; empty when the picture's fields do not fit together. The
// known layouts: 1 bit in 1 to 4 planes, 2, 4 or 8 bits in one plane, and
// 8 bits in 3 (RGB) or 4 (RGBA) planes.
PcxBytes EncodePcx(const PcxImage& picture);

// Picture rows from one colour index per pixel, packed as the picture's
// BitsPerPixel and Planes say: several pixels to a byte with the leftmost in
// the high bits, or bit n of the index in plane n. The rows stay empty when the
// picture's fields or the number of pixels do not fit.
void PackIndexedPixels(const std::vector<std::uint8_t>& indices, PcxImage& picture);

// Picture rows of 24-bit colour: red, green and blue as three 8-bit planes;
// empty when the number of pixels does not fit.
void PackRgbPixels(const std::vector<std::uint8_t>& rgb, PcxImage& picture);
