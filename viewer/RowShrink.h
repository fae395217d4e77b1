// Shrinking a picture by area averaging while its rows arrive, so the show
// never holds more of a large picture than the size it is drawn at. Each
// pixel of the result is the mean of the source area it covers, weighted by
// how much of each source pixel lies in it, rounded to the nearest level.
// Enlarging to a whole multiple of the size repeats each pixel (the same
// rule: every pixel of the result then lies within one source pixel).
#pragma once

#include "viewer/Fit.h"
#include "viewer/pcx/PcxDecoder.h"

#include <cstdint>
#include <vector>

// The size a width x height picture is drawn from, for a renderer that works
// at target pixels: each direction larger than the target shrinks to it; the
// others are enlarged by the largest whole factor that fits, as
// WholeScaleFactors gives it.
PixelSize ShrunkSize(int width, int height, PixelSize target);

class RowShrinker {
  public:
    // Makes ready for a picture of source's size shrunk (or enlarged) to
    // size; false when the memory for it cannot be had.
    bool Start(PixelSize source, PixelSize size);
    // The next row of the source, source.Width * 3 bytes of RGB, top to bottom.
    void AddRow(const unsigned char* rgb);
    // The rows not given are black; then the picture is complete.
    void AddBlackRows();
    // The picture made, once every row is in; the shrinker is then empty.
    PcxPicture Take();

  private:
    // What one output pixel takes from a row: its first and last source
    // pixels, each by its share, and every one between them whole (its
    // weight is then the output's width).
    struct Span {
        std::uint32_t First, Last;
        std::uint32_t FirstWeight, LastWeight;
        std::uint32_t WholeFrom; // the pixels between them are [WholeFrom, WholeTo)
        std::uint32_t WholeTo;
    };
    // Source rows are summed down into Down, each by its share of the output
    // row being made; once that row is covered, it is shrunk across.
    void AddDown(const unsigned char* rgb);
    void EmitRow();

    PixelSize Source, Size;
    std::vector<Span> Spans;         // one for each output column
    std::vector<std::uint32_t> Down; // the output row being made, at the source's width
    int RowsIn = 0;
    int RowsOut = 0;
    PcxPicture Picture;
};

// The plain form: the whole picture at once, pixel by pixel. RowShrinker
// gives exactly this.
PcxPicture ShrinkPicture(const PcxPicture& picture, PixelSize size);
