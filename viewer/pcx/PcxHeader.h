// The 128-byte header at the start of a PCX file: read, and checked so that
// everything after it may trust its sizes.
#pragma once

#include <cstddef>
#include <string>

constexpr size_t PcxHeaderSize = 128;

// How the bits of a scan line make pixels; only these layouts exist in the wild.
enum class PcxLayout {
    Mono,       // 1 bit, 1 plane
    Planar,     // 1 bit, 2-4 planes: plane k gives bit k of the colour index
    Cga,        // 2 bits, 1 plane
    Packed16,   // 4 bits, 1 plane, high nibble first
    Indexed256, // 8 bits, 1 plane
    Rgb,        // 8 bits, 3 planes
    Rgba,       // 8 bits, 4 planes
};

struct PcxHeader {
    int Version = 0;
    bool Rle = true; // encoding 1; encoding 0 stores the scan lines as they are
    int BitsPerPixel = 0;
    int Planes = 0;
    PcxLayout Layout = PcxLayout::Mono;
    int Width = 0, Height = 0;
    int BytesPerLine = 0; // per plane; may hold padding past the last pixel
    int PaletteInfo = 0;  // 2 says grey
    unsigned char HeaderPalette[48] = {};
};

// False with a short lower-case reason when the header is cut short, is not
// a PCX header, or describes a picture that cannot be or may not be decoded.
bool ReadPcxHeader(const unsigned char* data, size_t size, PcxHeader& header, std::string& error);
