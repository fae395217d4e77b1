/*
 * Builds a PPM file in memory, its pixel part sized from the picture's dimensions rather than from
 * the bytes it holds.
 */
#include "viewer/pcx/PpmWriter.h"

#include <algorithm>

std::string PpmHeader(int width, int height) {
    return "P6\n" + std::to_string(width) + " " + std::to_string(height) + "\n255\n";
}

std::string EncodePpm(const PcxPicture& picture) {
    std::string ppm = PpmHeader(picture.Width, picture.Height);
    // Never more pixel bytes than the header announces, never fewer.
    size_t pixelBytes = static_cast<size_t>(std::max(picture.Width, 0)) *
                        static_cast<size_t>(std::max(picture.Height, 0)) * 3;
    size_t stored = std::min(pixelBytes, picture.Rgb.size());
    ppm.reserve(ppm.size() + pixelBytes);
    ppm.append(reinterpret_cast<const char*>(picture.Rgb.data()), stored);
    // A 2x2 picture holding 9 bytes gets 3 zeros here, making its last pixel black.
    ppm.append(pixelBytes - stored, '\0');
    return ppm;
}
