/*
 * Turns one scan line, its planes stored one after another, into RGB triples. PrepareRowExpander
 * must run first, to set the sizes, the colour words and the scratch buffer. ExpandScanLine then
 * goes by layout: pixels under 8 bits are unpacked to one index byte each and looked up, 8-bit
 * indices are looked up straight from the line, and RGB and RGBA planes bypass the palette. Each
 * unpacked line overwrites the scratch buffer, so an expander must not be shared by concurrent
 * calls.
 */
#include "viewer/pcx/PcxPixels.h"

#include <cstdint>
#include <cstring>

namespace {

// Spread.Bits[b] holds the eight bits of b one per byte, the leftmost pixel
// (bit 7) in the lowest byte; shifting it left by k puts them at bit k of each
// pixel's index, so planes merge with an OR per byte of eight pixels.
struct SpreadTable {
    std::uint64_t Bits[256];
};

constexpr SpreadTable MakeSpreadTable() {
    SpreadTable table{};
    // Byte 0xA0 has pixels 0 and 2 set, so its entry is 0x10001.
    for (int byte = 0; byte < 256; ++byte)
        for (int pixel = 0; pixel < 8; ++pixel)
            if (byte & (0x80 >> pixel))
                table.Bits[byte] |= std::uint64_t(1) << (8 * pixel);
    return table;
}

constexpr SpreadTable Spread = MakeSpreadTable();

template <int Planes>
void BitPlaneIndices(const unsigned char* line, size_t bytesPerLine, unsigned char* indices) {
    // Plane bytes 0x80 and 0xC0 merge to 0x01 | 0x0202 = 0x0203: pixel 0 gets index 3, pixel 1
    // index 2. Shifts of at most 3 keep each bit inside its own byte.
    for (size_t column = 0; column < bytesPerLine; ++column) {
        std::uint64_t eight = 0;
        for (int plane = 0; plane < Planes; ++plane)
            eight |= Spread.Bits[line[plane * bytesPerLine + column]] << plane;
#if __BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__
        std::memcpy(indices, &eight, 8); // pixel k is byte k in memory
#else
        for (int pixel = 0; pixel < 8; ++pixel)
            indices[pixel] = static_cast<unsigned char>(eight >> (8 * pixel));
#endif
        indices += 8;
    }
}

void TwoBitIndices(const unsigned char* line, size_t bytesPerLine, unsigned char* indices) {
    // The leftmost pixel is in the top bits: 0x1B gives 0, 1, 2, 3.
    for (size_t column = 0; column < bytesPerLine; ++column, indices += 4) {
        unsigned char byte = line[column];
        indices[0] = byte >> 6;
        indices[1] = (byte >> 4) & 3;
        indices[2] = (byte >> 2) & 3;
        indices[3] = byte & 3;
    }
}

void FourBitIndices(const unsigned char* line, size_t bytesPerLine, unsigned char* indices) {
    // Padding is unpacked too: 3 pixels in 2 bytes still write 4 indices.
    for (size_t column = 0; column < bytesPerLine; ++column, indices += 2) {
        indices[0] = line[column] >> 4;
        indices[1] = line[column] & 15;
    }
}

// Each pixel is one four-byte store whose fourth byte the next pixel
// overwrites; the last one is stored as three bytes.
void IndicesToRgb(const unsigned char* indices, int width, const PcxColourWords& colours,
                  unsigned char* rgb) {
    if (width <= 0)
        return;
    int x = 0;
    // Stops one pixel early because a four-byte store there could run past the end of the picture.
    // Width 3 writes bytes 0-3, 3-6 and then 6-8.
    for (; x + 1 < width; ++x, rgb += 3)
        std::memcpy(rgb, colours[indices[x]].data(), 4);
    std::memcpy(rgb, colours[indices[x]].data(), 3);
}

void PlanesToRgb(const unsigned char* line, size_t bytesPerLine, int width, unsigned char* rgb) {
    const unsigned char* red = line;
    const unsigned char* green = line + bytesPerLine;
    const unsigned char* blue = line + 2 * bytesPerLine;
    for (int x = 0; x < width; ++x, rgb += 3) {
        rgb[0] = red[x];
        rgb[1] = green[x];
        rgb[2] = blue[x];
    }
}

// The fourth plane is alpha (255 opaque); the picture is shown over black.
void PlanesWithAlphaToRgb(const unsigned char* line, size_t bytesPerLine, int width,
                          unsigned char* rgb) {
    const unsigned char* red = line;
    const unsigned char* green = line + bytesPerLine;
    const unsigned char* blue = line + 2 * bytesPerLine;
    const unsigned char* alpha = line + 3 * bytesPerLine;
    for (int x = 0; x < width; ++x, rgb += 3) {
        unsigned a = alpha[x];
        // Adding 127 rounds to the nearest level: 3 at alpha 128 gives (384 + 127) / 255 = 2.
        // Alpha 255 keeps the value exactly.
        rgb[0] = static_cast<unsigned char>((red[x] * a + 127) / 255);
        rgb[1] = static_cast<unsigned char>((green[x] * a + 127) / 255);
        rgb[2] = static_cast<unsigned char>((blue[x] * a + 127) / 255);
    }
}

} // namespace

void PrepareRowExpander(const PcxHeader& header, const PcxPalette& palette,
                        PcxRowExpander& expander) {
    expander.Layout = header.Layout;
    expander.Width = header.Width;
    expander.Planes = header.Planes;
    expander.BytesPerLine = static_cast<size_t>(header.BytesPerLine);
    for (size_t i = 0; i < expander.Colours.size(); ++i) {
        std::memcpy(expander.Colours[i].data(), palette.data() + 3 * i, 3);
        // Fills out the four-byte store; it never stays in the output.
        expander.Colours[i][3] = 0;
    }
    // Gives 8, 4 or 2 pixels for 1, 2 or 4 bits, and an empty buffer for 8. The size follows the
    // bytes per line, not the width, since the unpackers also write the padding's indices.
    size_t pixelsPerByte = header.BitsPerPixel < 8 ? 8 / header.BitsPerPixel : 0;
    expander.Indices.assign(expander.BytesPerLine * pixelsPerByte, 0);
}

void ExpandScanLine(PcxRowExpander& expander, const unsigned char* line, unsigned char* rgb) {
    size_t bytesPerLine = expander.BytesPerLine;
    unsigned char* scratch = expander.Indices.data();
    const unsigned char* indices = scratch;
    switch (expander.Layout) {
    case PcxLayout::Mono:
        BitPlaneIndices<1>(line, bytesPerLine, scratch);
        break;
    case PcxLayout::Planar:
        // ReadPcxHeader admits only 2 to 4 planes here, so the last branch means four.
        if (expander.Planes == 2)
            BitPlaneIndices<2>(line, bytesPerLine, scratch);
        else if (expander.Planes == 3)
            BitPlaneIndices<3>(line, bytesPerLine, scratch);
        else
            BitPlaneIndices<4>(line, bytesPerLine, scratch);
        break;
    case PcxLayout::Cga:
        TwoBitIndices(line, bytesPerLine, scratch);
        break;
    case PcxLayout::Packed16:
        FourBitIndices(line, bytesPerLine, scratch);
        break;
    case PcxLayout::Indexed256:
        indices = line;
        break;
    case PcxLayout::Rgb:
        PlanesToRgb(line, bytesPerLine, expander.Width, rgb);
        return;
    case PcxLayout::Rgba:
        PlanesWithAlphaToRgb(line, bytesPerLine, expander.Width, rgb);
        return;
    }
    // Stopping at the width drops the indices that came from padding.
    IndicesToRgb(indices, expander.Width, expander.Colours, rgb);
}
