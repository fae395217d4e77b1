// Writing ZSoft PCX files: the 128-byte header, the run-length coded scan
// lines and, for 256-colour pictures, the palette after the picture.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

using PcxBytes = std::vector<std::uint8_t>;

struct PcxImage {
    int Width = 0;
    int Height = 0;
    int BitsPerPixel = 8; // in each plane
    int Planes = 1;
    // 16 RGB triplets; for CGA pictures bytes 0 and 3 say the background and
    // the foreground palette instead.
    std::array<std::uint8_t, 48> HeaderPalette{};
    // 768 bytes for 8-bit pictures of one plane, empty otherwise.
    PcxBytes Palette256;
    // Height scan lines, each Planes rows of PcxBytesPerLine bytes.
    PcxBytes PlaneRows;
};

// The bytes of one plane's row: whole bytes, and always an even number of them.
int PcxBytesPerLine(int width, int bitsPerPixel);

// Appends row, run-length coded: a byte of 0xC0 or more, or a byte repeated,
// goes as a count byte (0xC0 + 1..63) followed by the value.
void AppendRunLengthRow(const std::uint8_t* row, int length, PcxBytes& output);

// The whole file; empty when the picture's fields do not fit together.
PcxBytes EncodePcx(const PcxImage& picture);

// Picture rows from one colour index per pixel, packed as the picture's
// BitsPerPixel and Planes say: several pixels to a byte with the leftmost in
// the high bits, or bit n of the index in plane n. The rows stay empty when the
// picture's fields or the number of pixels do not fit.
void PackIndexedPixels(const std::vector<std::uint8_t>& indices, PcxImage& picture);

// Picture rows of 24-bit colour: red, green and blue as three 8-bit planes;
// empty when the number of pixels does not fit.
void PackRgbPixels(const std::vector<std::uint8_t>& rgb, PcxImage& picture);
