// The demo's pictures, one of each kind of PCX file a DOS program met: 24-bit
// colour, CGA four colours, EGA sixteen colours, VGA 256 colours and black and
// white. Drawn from shapes and gradients, with no text in them.
#pragma once

#include "demo/PcxWriter.h"

#include <string>
#include <vector>

struct DemoPicture {
    std::string FileName; // 8.3 and upper case, as DOS kept it
    PcxImage Picture;
};

std::vector<DemoPicture> DrawDemoPictures();
