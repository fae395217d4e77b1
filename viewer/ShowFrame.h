// One picture of the show made into the bytes that draw it: read from its
// file in pieces and shrunk, as its rows are decoded, to the pixels the
// renderer draws the window from, so its memory does not grow with the
// picture. A redraw (the window resized) reads the file again.
#pragma once

#include "viewer/ChafaRender.h"
#include "viewer/Fit.h"
#include "viewer/PictureReader.h"

#include <string>

// The cells a width x height picture fills in the window: graphics stop
// short of the last row, as ending a picture there would scroll.
CellArea ShowArea(const ChafaRenderer& renderer, int width, int height,
                  const WindowGeometry& window);

// The frame for the picture at place, and its warning ("" when none). False
// with a short lower-case reason when it cannot be read or decoded.
bool FrameFromFile(const ChafaRenderer& renderer, const PicturePlace& place,
                   const WindowGeometry& window, std::string& frame, std::string& warning,
                   std::string& error);
