// One picture of the show made into the bytes that draw it: read from its
// file in pieces and shrunk, as its rows are decoded, to the pixels the
// renderer draws its cells from, so its memory does not grow with the
// picture. A redraw at another size reads the file again.
#pragma once

#include "viewer/ChafaRender.h"
#include "viewer/Fit.h"
#include "viewer/PictureStream.h"
#include "viewer/RowShrink.h"

#include <atomic>
#include <string>

// The cells a width x height picture fills in the window: graphics stop
// short of the last row, as ending a picture there would scroll, and so does
// a picture with the information line below it.
CellArea ShowArea(const ChafaRenderer& renderer, int width, int height,
                  const WindowGeometry& window, bool informationLine = false);

// The size a picture of header's size is shrunk to for area.
PixelSize ShowPixels(const ChafaRenderer& renderer, const PcxHeader& header, const CellArea& area,
                     const WindowGeometry& window);

// Reads the rest of the picture made ready in stream, shrunk to size
// (ShrunkSize) as its rows come. Rows the data never reaches are black, and
// Warning says so, as for the whole picture. False with a reason when the
// memory for it cannot be had. Setting cancel stops the reading at the next
// scan line, leaving a picture to throw away.
bool ReadShrunkPicture(PictureStream& stream, PixelSize size, PcxPicture& shrunk,
                       std::string& error, const std::atomic<bool>* cancel = nullptr);

// The same for area; an empty area gives an empty picture.
bool ReadForArea(const ChafaRenderer& renderer, PictureStream& stream, const CellArea& area,
                 const WindowGeometry& window, PcxPicture& shrunk, std::string& error,
                 const std::atomic<bool>* cancel = nullptr);

// The frame for the picture made ready in stream filling the window, and its
// warning ("" when none). False with a short reason when its memory cannot
// be had.
bool StreamedFrame(const ChafaRenderer& renderer, PictureStream& stream,
                   const WindowGeometry& window, std::string& frame, std::string& warning,
                   std::string& error);
