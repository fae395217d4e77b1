/*
 * Works out which cells of a window a picture fills, by arithmetic alone and with no state.
 * FitPicture compares the shape from DisplayAspect with the window's shape, fills the tighter
 * direction completely, derives the other from it and centres the result.
 */
#include "viewer/Fit.h"

#include <algorithm>
#include <cmath>

namespace {

struct ScreenMode {
    int Width;
    int Height;
};

// CGA 320x200 and 640x200, EGA 640x350: drawn on a 4:3 monitor, so their pixels
// were not square. VGA 640x480 and the like already have square pixels.
constexpr ScreenMode StretchedModes[] = {{320, 200}, {640, 200}, {640, 350}};

constexpr double MonitorAspect = 4.0 / 3.0;

// A very thin picture would round to 0 cells, so it gets at least 1. most must be 1 or more, which
// FitPicture's first test ensures.
int RoundedWithin(double value, int most) {
    long long rounded = std::llround(value);
    return static_cast<int>(std::clamp<long long>(rounded, 1, most));
}

} // namespace

double DisplayAspect(int pictureWidth, int pictureHeight) {
    for (const ScreenMode& mode : StretchedModes)
        if (pictureWidth == mode.Width && pictureHeight == mode.Height)
            return MonitorAspect;
    return static_cast<double>(pictureWidth) / static_cast<double>(pictureHeight);
}

CellArea FitPicture(int pictureWidth, int pictureHeight, const WindowGeometry& window) {
    CellArea area;
    if (pictureWidth <= 0 || pictureHeight <= 0 || window.Cols <= 0 || window.Rows <= 0)
        return area;
    const bool cellKnown = window.CellWidth > 0 && window.CellHeight > 0;
    const double cellWidth = cellKnown ? window.CellWidth : 1.0;
    const double cellHeight = cellKnown ? window.CellHeight : 2.0;
    const double aspect = DisplayAspect(pictureWidth, pictureHeight);
    const double windowAspect = (window.Cols * cellWidth) / (window.Rows * cellHeight);
    // For 320x200 in 80x25 cells of unknown size, the window's shape is 80 / 50 = 1.6, wider than
    // 1.33. All 25 rows are used, 25 * 2 * 1.33 rounds to 67 columns, and Left is 13 / 2 = 6.
    if (windowAspect > aspect) {
        area.Rows = window.Rows;
        area.Cols = RoundedWithin(window.Rows * cellHeight * aspect / cellWidth, window.Cols);
    } else {
        area.Cols = window.Cols;
        area.Rows = RoundedWithin(window.Cols * cellWidth / aspect / cellHeight, window.Rows);
    }
    area.Left = (window.Cols - area.Cols) / 2;
    area.Top = (window.Rows - area.Rows) / 2;
    return area;
}
