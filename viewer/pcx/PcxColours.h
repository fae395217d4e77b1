// The colours of indexed PCX pictures: the 16 standard CGA/EGA colours, the
// rules for reading the 48-byte header palette of 1-, 2- and 4-bit pictures,
// and grey levels for 8-bit pictures without a palette.
#pragma once

#include <array>

#include "viewer/pcx/PcxHeader.h"

// 256 RGB triples; entries a picture cannot index stay black.
using PcxPalette = std::array<unsigned char, 256 * 3>;

// Colours for a Mono, Planar, Cga or Packed16 picture, chosen from its header.
void ChooseHeaderColours(const PcxHeader& header, PcxPalette& palette);

// Index i shown as grey level i.
void MakeGreyPalette(PcxPalette& palette);
