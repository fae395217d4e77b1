/*
 * Works out by how much a picture can be enlarged in whole steps, then builds the enlarged copy.
 * WholeScaleFactors yields the factors and ScaleNearest applies them. Factors of 1 and 1 mean no
 * change, and ScaleNearest then hands back a plain copy.
 */
#include "viewer/NearestScale.h"

#include <algorithm>
#include <cstring>

ScaleFactors WholeScaleFactors(int width, int height, int targetWidth, int targetHeight) {
    ScaleFactors factors;
    if (width <= 0 || height <= 0)
        return factors;
    factors.Across = std::max(1, targetWidth / width);
    factors.Down = std::max(1, targetHeight / height);
    const long long enlargedWidth = static_cast<long long>(width) * factors.Across;
    const long long enlargedHeight = static_cast<long long>(height) * factors.Down;
    // Dividing the limit avoids multiplying the two sides. A 10x10 picture for an 8000x8000 target
    // gets factors of 800; 32000000 / 8000 allows 4000 rows, 8000 are wanted, so both factors fall
    // back to 1.
    if (enlargedHeight > MaxEnlargedPixels / enlargedWidth)
        factors = ScaleFactors();
    return factors;
}

PcxPicture ScaleNearest(const PcxPicture& picture, ScaleFactors factors) {
    const size_t expected =
        static_cast<size_t>(picture.Width) * static_cast<size_t>(picture.Height) * 3;
    if ((factors.Across <= 1 && factors.Down <= 1) || picture.Rgb.size() != expected)
        return picture;
    PcxPicture scaled;
    scaled.Width = picture.Width * factors.Across;
    scaled.Height = picture.Height * factors.Down;
    scaled.Warning = picture.Warning;
    const size_t sourceRow = static_cast<size_t>(picture.Width) * 3;
    const size_t scaledRow = static_cast<size_t>(scaled.Width) * 3;
    scaled.Rgb.resize(scaledRow * static_cast<size_t>(scaled.Height));
    for (int y = 0; y < picture.Height; ++y) {
        const unsigned char* source = picture.Rgb.data() + sourceRow * static_cast<size_t>(y);
        unsigned char* first =
            scaled.Rgb.data() + scaledRow * static_cast<size_t>(y) * factors.Down;
        unsigned char* out = first;
        for (int x = 0; x < picture.Width; ++x, source += 3)
            for (int repeat = 0; repeat < factors.Across; ++repeat, out += 3)
                std::memcpy(out, source, 3);
        // The row widened above is copied whole, so pixels are repeated across only once per
        // source row.
        for (int repeat = 1; repeat < factors.Down; ++repeat)
            std::memcpy(first + scaledRow * static_cast<size_t>(repeat), first, scaledRow);
    }
    return scaled;
}
