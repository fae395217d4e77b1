/*
 * Checks the header field by field and copies out what decoding needs. The order matters:
 * ChooseLayout must accept the bit and plane counts and ReadExtent must give a nonzero width
 * before the pixel limit divides by it and the line length is checked. The first check to fail
 * sets the error and returns, leaving the header partly filled.
 */
#include "viewer/pcx/PcxHeader.h"

#include <cstring>

#include "viewer/pcx/PcxDecoder.h"

namespace {

int ReadWord(const unsigned char* at) {
    return at[0] | at[1] << 8;
}

std::string Count(int count, const char* thing) {
    return std::to_string(count) + " " + thing + (count == 1 ? "" : "s");
}

// A refused pair leaves layout as it was. Two to four 1-bit planes share one layout, so later code
// must look at the plane count as well.
bool ChooseLayout(int bits, int planes, PcxLayout& layout) {
    if (bits == 1 && planes == 1)
        layout = PcxLayout::Mono;
    else if (bits == 1 && planes >= 2 && planes <= 4)
        layout = PcxLayout::Planar;
    else if (bits == 2 && planes == 1)
        layout = PcxLayout::Cga;
    else if (bits == 4 && planes == 1)
        layout = PcxLayout::Packed16;
    else if (bits == 8 && planes == 1)
        layout = PcxLayout::Indexed256;
    else if (bits == 8 && planes == 3)
        layout = PcxLayout::Rgb;
    else if (bits == 8 && planes == 4)
        layout = PcxLayout::Rgba;
    else
        return false;
    return true;
}

// xmin..xmax are inclusive 16-bit words, and the extent is taken modulo
// 65536: a window from -10 (65526) to 310 is 321 wide, as converters that
// write negative origins mean it. A maximum just below its minimum leaves
// no picture.
bool ReadExtent(const char* what, const char* lowName, const char* highName, int low, int high,
                int& extent, std::string& error) {
    // For low 65526 and high 310 the difference plus one is -65215, which the mask turns into 321.
    // Low 0 with high 65535 gives 65536, masked to 0, and so counts as empty too.
    extent = (high - low + 1) & 0xFFFF;
    if (extent == 0) {
        error = std::string("empty ") + what + ": " + highName + " " + std::to_string(high) +
                " is one less than " + lowName + " " + std::to_string(low);
        return false;
    }
    return true;
}

} // namespace

bool ReadPcxHeader(const unsigned char* data, size_t size, PcxHeader& header, std::string& error) {
    header = PcxHeader();
    // The fixed offsets read below end at byte 69, so this one test covers them all.
    if (size < PcxHeaderSize) {
        error = "truncated header";
        return false;
    }
    if (data[0] != 0x0A) {
        error = "unknown manufacturer " + std::to_string(data[0]) + " (not a pcx file)";
        return false;
    }
    header.Version = data[1];
    if (header.Version != 0 && (header.Version < 2 || header.Version > 5)) {
        error = "unknown version " + std::to_string(header.Version);
        return false;
    }
    if (data[2] > 1) {
        error = "unknown encoding " + std::to_string(data[2]);
        return false;
    }
    header.Rle = data[2] == 1;
    header.BitsPerPixel = data[3];
    header.Planes = data[65];
    if (!ChooseLayout(header.BitsPerPixel, header.Planes, header.Layout)) {
        error = "unknown layout of " + Count(header.BitsPerPixel, "bit") + " per pixel in " +
                Count(header.Planes, "plane");
        return false;
    }
    if (!ReadExtent("width", "xmin", "xmax", ReadWord(data + 4), ReadWord(data + 8), header.Width,
                    error) ||
        !ReadExtent("height", "ymin", "ymax", ReadWord(data + 6), ReadWord(data + 10),
                    header.Height, error))
        return false;
    // Refused before anything is allocated for it.
    if (header.Height > PcxMaxPixels / header.Width) {
        // Dividing the limit gives the same answer as multiplying the sides: at width 65535 the
        // tallest picture allowed is 3906 rows.
        error = "picture of " + std::to_string(header.Width) + "x" + std::to_string(header.Height) +
                " is larger than " + std::to_string(PcxMaxPixels / 1000000) + " megapixels";
        return false;
    }
    header.BytesPerLine = ReadWord(data + 66);
    // Rounded up to whole bytes per plane: 9 pixels of 1 bit need (9 + 7) / 8 = 2. The row
    // expanders read that many without a check of their own.
    long long bitsNeeded = static_cast<long long>(header.Width) * header.BitsPerPixel;
    if (header.BytesPerLine < (bitsNeeded + 7) / 8) {
        error = "bytes per line " + std::to_string(header.BytesPerLine) + " is too small for " +
                Count(header.Width, "pixel") + " of " + Count(header.BitsPerPixel, "bit");
        return false;
    }
    header.PaletteInfo = ReadWord(data + 68);
    std::memcpy(header.HeaderPalette, data + 16, sizeof header.HeaderPalette);
    return true;
}
