// Pictures turned into the bytes a terminal draws them from, through libchafa,
// in the graphics and colours of an output mode: kitty, iTerm2 or sixel
// graphics on a 24-bit canvas (libchafa then makes a sixel palette for each
// picture), or coloured block symbols.
#pragma once

#include "viewer/Fit.h"
#include "viewer/OutputMode.h"
#include "viewer/pcx/PcxDecoder.h"

#include <chafa.h>
#include <string>

class ChafaRenderer {
  public:
    explicit ChafaRenderer(const OutputMode& mode);
    ~ChafaRenderer();
    ChafaRenderer(const ChafaRenderer&) = delete;
    ChafaRenderer& operator=(const ChafaRenderer&) = delete;

    ChafaPixelMode PixelMode() const { return Pixels; }
    ChafaCanvasMode CanvasMode() const { return Colours; }
    // Graphics stop short of the last row: ending a picture there would scroll.
    bool UsesGraphics() const { return Pixels != CHAFA_PIXEL_MODE_SYMBOLS; }

    // Gives window the cell size the terminal answered where it has none.
    void CompleteWindow(WindowGeometry& window) const;

    // Clears the window and draws the picture in area. window gives the cell
    // size in pixels for the graphics modes.
    std::string Frame(const PcxPicture& picture, const CellArea& area,
                      const WindowGeometry& window) const;
    // Clears the window, and for kitty also removes the pictures it keeps.
    std::string Clear() const;

  private:
    std::string Draw(const PcxPicture& picture, const CellArea& area,
                     const WindowGeometry& window) const;

    ChafaTermInfo* TermInfo = nullptr;
    ChafaPixelMode Pixels = CHAFA_PIXEL_MODE_SYMBOLS;
    ChafaCanvasMode Colours = CHAFA_CANVAS_MODE_FGBG;
    int AnsweredCellWidth = 0;
    int AnsweredCellHeight = 0;
};
