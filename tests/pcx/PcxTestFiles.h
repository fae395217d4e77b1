// Small PCX and DCX files built byte by byte for the tests, and a compact
// form of decoded pixels to compare them with.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

#include "viewer/pcx/PcxDecoder.h"

using Bytes = std::vector<unsigned char>;

// The header fields as they are stored; BytesPerLine is per plane.
struct PcxFields {
    int Manufacturer = 0x0A;
    int Version = 5;
    int Encoding = 1;
    int BitsPerPixel = 8;
    int Planes = 1;
    int Xmin = 0, Ymin = 0, Xmax = 0, Ymax = 0;
    int BytesPerLine = 2;
    int PaletteInfo = 1;
    Bytes HeaderPalette; // up to 48 bytes, the rest zero
};

// A picture of width x height with its window at 0,0.
PcxFields Fields(int bits, int planes, int width, int height, int bytesPerLine);

Bytes PcxHeaderBytes(const PcxFields& fields);
// PCX run-length coding of one stretch: runs of 2 to 63 as a count byte
// (C0h + n) and the value, values of C0h and above always as a run.
Bytes Rle(const Bytes& raw);
Bytes Join(std::initializer_list<Bytes> parts);
// The trailing 256-colour palette: the 0Ch marker and 768 bytes, colours as
// 0xRRGGBB, the entries not given black.
Bytes VgaPalette(const std::vector<std::uint32_t>& colours);
// Header palette bytes for colours given as 0xRRGGBB.
Bytes Triples(const std::vector<std::uint32_t>& colours);

// Sixteen distinct colours, unlike the EGA default, for header palettes.
std::uint32_t TestColour(int index);
std::vector<std::uint32_t> TestColours(int count);

struct Decoded {
    bool Ok = false;
    PcxPicture Picture;
    std::string Error;
};
Decoded Decode(const Bytes& file);

// The picture's pixels as 0xRRGGBB, row after row.
std::vector<std::uint32_t> Pixels(const PcxPicture& picture);
