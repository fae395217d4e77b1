// Decoding PCX pictures (every depth and plane layout PC Paintbrush and
// today's converters write) into 24-bit RGB.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

struct PcxPicture {
    int Width = 0, Height = 0;      // in pixels
    std::vector<unsigned char> Rgb; // Width*Height*3 bytes, rows top to bottom
    // Non-empty when the picture decoded only in part ("data ends after row
    // 120 of 200; the rest is black") or is shown in grey for want of its palette.
    std::string Warning;
};

constexpr long long PcxMaxPixels = 256LL * 1000 * 1000; // 256 megapixels

// How the layouts whose colours the format leaves open are shown (the rules
// in full are in PcxColours.cpp):
// - 1 bit, 1 plane: black and white, or header palette entries 0 and 1 when
//   a version 2, 4 or 5 header gives two different, real colours there;
// - 2 bits, 1 plane (CGA): the header's CGA settings (background, palette,
//   intensity, colour burst), except version 5 headers holding RGB triples;
// - 1 bit in 2-4 planes, 4 bits: the header palette, or the EGA default for
//   versions 0 and 3 and for an all-zero header;
// - 8 bits: the palette after the 0Ch marker, else grey levels (with a
//   Warning unless the header says the picture is grey), also when the
//   palette is cut short;
// - 8 bits in 4 planes: RGB with alpha, shown over black.

// Decodes one PCX image held in memory. On failure returns false and sets
// error to a short lower-case reason ("truncated header", "unknown version 7",
// "picture of 65535x65535 is larger than 256 megapixels", ...). Data that ends
// early is no failure: the rows it never reached stay black and Warning says so.
bool DecodePcx(const unsigned char* data, size_t size, PcxPicture& picture, std::string& error);
