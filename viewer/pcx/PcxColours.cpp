#include "viewer/pcx/PcxColours.h"

#include "common/PcColours.h"

#include <algorithm>

namespace {

void SetEntry(PcxPalette& palette, int index, const unsigned char* rgb) {
    std::copy(rgb, rgb + 3, palette.begin() + index * 3);
}

void SetEntry(PcxPalette& palette, int index, const RgbColour& colour) {
    const unsigned char rgb[3] = {colour.Red, colour.Green, colour.Blue};
    SetEntry(palette, index, rgb);
}

bool AllZero(const unsigned char* bytes, int count) {
    return std::all_of(bytes, bytes + count, [](unsigned char b) { return b == 0; });
}

// Versions 0 (Paintbrush 2.5) and 3 (2.8 "without palette information") leave
// the header palette meaningless; 2, 4 and 5 write one.
bool HeaderHoldsPalette(int version) {
    return version == 2 || version == 4 || version == 5;
}

// 1 bit, 1 plane: black and white, unless the header of a version 2, 4 or 5
// file gives two different colours in entries 0 and 1 (netpbm writes a
// two-colour picture's own colours there). Some writers leave filler in
// the header of black and white pictures instead, which is ignored: all
// zero, the start of the EGA default (black, dark blue), or Photoshop's
// descending ramp 15,15,15 / 14,14,14.
void ChooseMonoColours(const PcxHeader& header, PcxPalette& palette) {
    const unsigned char* entries = header.HeaderPalette;
    const unsigned char egaStart[6] = {0, 0, 0, 0x00, 0x00, 0xAA};
    const unsigned char photoshopStart[6] = {15, 15, 15, 14, 14, 14};
    bool filler = std::equal(entries, entries + 6, egaStart) ||
                  std::equal(entries, entries + 6, photoshopStart);
    bool twoColours = !std::equal(entries, entries + 3, entries + 3);
    if (HeaderHoldsPalette(header.Version) && twoColours && !filler) {
        SetEntry(palette, 0, entries);
        SetEntry(palette, 1, entries + 3);
        return;
    }
    SetEntry(palette, 0, PcColours[PcColour::Black]);
    SetEntry(palette, 1, PcColours[PcColour::White]);
}

// A header holding nothing but the two CGA settings below: everything else in
// the first four triples zero, and no stray low bits in the two setting bytes.
bool HoldsOnlyCgaSettings(const unsigned char* entries) {
    return (entries[0] & 0x0F) == 0 && entries[1] == 0 && entries[2] == 0 &&
           (entries[3] & 0x1F) == 0 && AllZero(entries + 4, 8);
}

// 2 bits, 1 plane is the CGA's 320x200 four-colour mode, and its header does
// not hold RGB triples but the CGA's colour-select settings, one byte each:
// - header palette byte 0, high nibble (byte / 16): the background, colour
//   index 0, any of the 16 CGA colours;
// - header palette byte 3, top three bits (byte / 32): bit 7 colour burst
//   (set: off, the "monochrome" mode 5), bit 6 palette (0: green, red, brown;
//   1: cyan, magenta, light grey), bit 5 intensity (the bright versions:
//   light green, light red, yellow; light cyan, light magenta, white). With
//   the colour burst off the CGA's RGB output is cyan, red, light grey
//   whatever the palette bit says (light cyan, light red, white when bright).
// These are indices 1-3. The usual mistakes are reading the bytes as RGB,
// taking the background from the low nibble, or the palette from byte 3's
// low bits.
// Today's converters write this layout too, as version 5 with four real RGB
// triples; so a version 5 header counts as CGA settings only when it holds
// nothing else, versions 2 and 4 always do, and versions 0 and 3 carry none:
// they get the BIOS default for the mode, black with bright palette 1.
void ChooseCgaColours(const PcxHeader& header, PcxPalette& palette) {
    const unsigned char* entries = header.HeaderPalette;
    if (header.Version == 5 && !HoldsOnlyCgaSettings(entries)) {
        std::copy(entries, entries + 12, palette.begin());
        return;
    }
    int background = 0, settings = 0x40 | 0x20;
    if (HeaderHoldsPalette(header.Version)) {
        background = entries[0] >> 4;
        settings = entries[3] & 0xE0;
    }
    bool monochrome = (settings & 0x80) != 0;
    bool secondPalette = (settings & 0x40) != 0;
    int bright = (settings & 0x20) != 0 ? 8 : 0;
    // Colour k of the three: green/cyan = 2/3, red/magenta = 4/5, brown/grey = 6/7.
    const int first[3] = {PcColour::Green, PcColour::Red, PcColour::Brown};
    SetEntry(palette, 0, PcColours[background]);
    for (int k = 0; k < 3; ++k) {
        int colour = first[k] + (secondPalette ? 1 : 0);
        if (monochrome)
            colour = k == 0 ? PcColour::Cyan : k == 1 ? PcColour::Red : PcColour::LightGrey;
        SetEntry(palette, k + 1, PcColours[colour + bright]);
    }
}

// 1 bit in 2-4 planes, or 4 bits: 4, 8 or 16 colours from a header that
// holds a palette, else (and when a writer left it all zero) the EGA default.
void ChooseSixteenColours(const PcxHeader& header, PcxPalette& palette) {
    const unsigned char* entries = header.HeaderPalette;
    if (HeaderHoldsPalette(header.Version) && !AllZero(entries, 48)) {
        std::copy(entries, entries + 48, palette.begin());
        return;
    }
    for (int i = 0; i < 16; ++i)
        SetEntry(palette, i, PcColours[i]);
}

} // namespace

void ChooseHeaderColours(const PcxHeader& header, PcxPalette& palette) {
    palette.fill(0);
    if (header.Layout == PcxLayout::Mono)
        ChooseMonoColours(header, palette);
    else if (header.Layout == PcxLayout::Cga)
        ChooseCgaColours(header, palette);
    else
        ChooseSixteenColours(header, palette);
}

void MakeGreyPalette(PcxPalette& palette) {
    for (int i = 0; i < 256; ++i)
        std::fill_n(palette.begin() + i * 3, 3, static_cast<unsigned char>(i));
}
