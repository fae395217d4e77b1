// Turning one decoded PCX scan line (all its planes, BytesPerLine bytes
// each) into a row of RGB pixels.
#pragma once

#include <array>
#include <cstddef>
#include <vector>

#include "viewer/pcx/PcxColours.h"
#include "viewer/pcx/PcxHeader.h"

// R, G, B and a spare byte, always 0, so one colour is one four-byte copy
// and colours shifted into one word never overlap.
using PcxColourWords = std::array<std::array<unsigned char, 4>, 256>;

struct PcxRowExpander {
    PcxLayout Layout = PcxLayout::Mono;
    int Width = 0;
    int Planes = 1;
    size_t BytesPerLine = 0;
    PcxColourWords Colours{}; // the palette, a colour per four bytes (indexed layouts)
    // Colour indices of one row, with room for every pixel the padding could hold.
    std::vector<unsigned char> Indices;
};

// Sizes the expander's scratch for the header's layout (may throw bad_alloc).
void PrepareRowExpander(const PcxHeader& header, const PcxPalette& palette,
                        PcxRowExpander& expander);

// line holds Planes * BytesPerLine bytes; rgb receives Width * 3.
void ExpandScanLine(PcxRowExpander& expander, const unsigned char* line, unsigned char* rgb);
