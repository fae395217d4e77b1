// The line the show can keep at the bottom of the window: which picture is
// shown, its size and kind, where it stands in the show, and whether the show
// is paused, as in "B.DCX | page 2/3 | 640x350 | EGA 16 colours | 2/4 | paused".
#pragma once

#include "viewer/pcx/PcxHeader.h"

#include <cstddef>
#include <string>

struct PictureFacts {
    std::string FileName;  // as found: its control characters are made visible when shown
    size_t PageNumber = 0; // counted from 1 within a DCX file; 0 for a single picture
    size_t PageCount = 0;
    int Width = 0, Height = 0;
    std::string Kind; // as PictureKind gives it
    size_t FileNumber = 0, FileCount = 0;
};

// How the picture's pixels are stored, in a PC user's words: "1-bit", "CGA 4
// colours", "EGA 16 colours", "8-bit, 256 colours", "24-bit" ...
std::string PictureKind(const PcxHeader& header);

// The line's text, exactly columns cells wide: cut at the last character
// that fits, or filled out with blanks.
std::string InformationText(const PictureFacts& facts, bool paused, int columns);
