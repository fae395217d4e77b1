// Whole-number enlargement of a picture by repeating pixels. Small pictures are
// enlarged this way before they go to the terminal: hard pixel edges stay
// hard, and the renderer never has to stretch a picture only a few pixels wide.
#pragma once

#include "viewer/pcx/PcxDecoder.h"

// Pictures are not enlarged beyond this many pixels, whatever the target.
constexpr long long MaxEnlargedPixels = 32LL * 1000 * 1000;

struct ScaleFactors {
    int Across = 1;
    int Down = 1;
};

// The largest whole factors (at least 1) that keep width x height within the
// target, each direction on its own.
ScaleFactors WholeScaleFactors(int width, int height, int targetWidth, int targetHeight);

// Each pixel repeated factors.Across times across and factors.Down times down.
PcxPicture ScaleNearest(const PcxPicture& picture, ScaleFactors factors);
