/*
 * Fills an RGB buffer with gradients and noise, then packs and encodes it as a PCX file; one
 * generator state runs through the pixels in order, so the bytes depend on the loop order as well
 * as the seed.
 */
#include "bench/pcx/SyntheticPcx.h"

#include "demo/PcxWriter.h"

#include <algorithm>
#include <cstddef>

namespace {

std::uint8_t Clamp(int value) {
    return static_cast<std::uint8_t>(std::clamp(value, 0, 255));
}

} // namespace

std::vector<unsigned char> MakeSyntheticPcx(int width, int height, std::uint32_t seed) {
    if (width < 1 || height < 1 || width > 65535 || height > 65535)
        return {};
    std::vector<std::uint8_t> rgb;
    rgb.reserve(static_cast<size_t>(width) * static_cast<size_t>(height) * 3);
    // Xorshift never leaves zero, so seed 0 is taken as 1 and gives the same picture.
    std::uint32_t state = seed ? seed : 1;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            // xorshift32: cheap, and the same on every machine.
            state ^= state << 13;
            state ^= state >> 17;
            state ^= state << 5;
            // From -16 to 15, so sums near the gradients' ends can leave 0 to 255 and need Clamp.
            const int noise = static_cast<int>(state & 31) - 16;
            const int across = static_cast<int>(255LL * x / width);
            const int down = static_cast<int>(255LL * y / height);
            rgb.push_back(Clamp(across + noise));
            rgb.push_back(Clamp(down + noise / 2));
            rgb.push_back(Clamp(255 - (across + down) / 2 + noise));
        }
    }
    PcxImage picture;
    picture.Width = width;
    picture.Height = height;
    picture.BitsPerPixel = 8;
    picture.Planes = 3;
    PackRgbPixels(rgb, picture);
    return EncodePcx(picture);
}
