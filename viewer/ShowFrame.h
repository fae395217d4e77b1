// One picture of the show made into the bytes that draw it: read from its
// file in pieces and shrunk, as its rows are decoded, to the pixels the
// renderer draws its cells from, so its memory does not grow with the
// picture. A redraw at another size reads the file again.
#pragma once

#include "viewer/ChafaRender.h"
#include "viewer/Fit.h"
#include "viewer/PictureReader.h"

#include <string>

// The cells a width x height picture fills in the window: graphics stop
// short of the last row, as ending a picture there would scroll, and so does
// a picture with the information line below it.
CellArea ShowArea(const ChafaRenderer& renderer, int width, int height,
                  const WindowGeometry& window, bool informationLine = false);

// The size the picture opened in reader is shrunk to for area.
PixelSize ShowPixels(const ChafaRenderer& renderer, const PictureReader& reader,
                     const CellArea& area, const WindowGeometry& window);

// The picture opened in reader, read and shrunk for area: as
// ReadShrunkPicture. An empty area gives an empty picture.
bool ReadForArea(const ChafaRenderer& renderer, PictureReader& reader, const CellArea& area,
                 const WindowGeometry& window, PcxPicture& shrunk, std::string& error);

// The frame for the picture at place filling the window, and its warning
// ("" when none). False with a short lower-case reason when it cannot be
// read or decoded.
bool FrameFromFile(const ChafaRenderer& renderer, const PicturePlace& place,
                   const WindowGeometry& window, std::string& frame, std::string& warning,
                   std::string& error);
