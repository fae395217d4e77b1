// Pictures turned into the bytes a terminal draws them from, through libchafa:
// kitty, iTerm2 or sixel graphics where the terminal has them, otherwise
// coloured block symbols in as many colours as it announces.
#pragma once

#include "viewer/Fit.h"
#include "viewer/pcx/PcxDecoder.h"

#include <chafa.h>
#include <string>

class ChafaRenderer {
  public:
    // Learns what the terminal can do from environment (as environ: NAME=value
    // entries, null at the end).
    explicit ChafaRenderer(char** environment);
    ~ChafaRenderer();
    ChafaRenderer(const ChafaRenderer&) = delete;
    ChafaRenderer& operator=(const ChafaRenderer&) = delete;

    ChafaPixelMode PixelMode() const { return Pixels; }
    ChafaCanvasMode CanvasMode() const { return Colours; }
    // Graphics stop short of the last row: ending a picture there would scroll.
    bool UsesGraphics() const { return Pixels != CHAFA_PIXEL_MODE_SYMBOLS; }

    // The pixels the picture is drawn from in area: 8x8 a cell for symbols,
    // the cell's own size for graphics. A picture of another size is scaled.
    PixelSize DrawnPixels(const CellArea& area, const WindowGeometry& window) const;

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
};
