// Decoding PCX pictures (every depth and plane layout PC Paintbrush and
// today's converters write) into 24-bit RGB, and finding the pages of a DCX
// multi-page file.
#pragma once

#include <cstddef>
#include <string>
#include <utility>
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

// DCX: a multi-page container (magic 0x3ADE68B1, then up to 1023 little-endian
// 32-bit page offsets, 0-terminated).
bool IsDcx(const unsigned char* data, size_t size);

// The byte ranges (start, length) of each page in table order, checked against
// size; false + error when the page table is broken. A page runs to the next
// page that starts after it, the last one to the end of the file.
bool ListDcxPages(const unsigned char* data, size_t size,
                  std::vector<std::pair<size_t, size_t>>& pages, std::string& error);
// The same from the first startSize bytes of a file of size bytes; the table
// takes at most DcxTableBytes.
constexpr size_t DcxTableBytes = 4 + 1024 * 4;
bool ListDcxPagesOfFile(const unsigned char* start, size_t startSize, size_t size,
                        std::vector<std::pair<size_t, size_t>>& pages, std::string& error);
