// What the fuzz targets over the decoder skip: inputs whose header claims a
// picture that is allowed but large. Such a picture may need hundreds of
// megabytes, all but a few rows of it black when a small input claims it;
// it teaches the fuzzer nothing but costs seconds. Headers claiming more than
// PcxMaxPixels still go in: they are refused before any allocation.
#pragma once

#include <cstddef>
#include <cstdint>

#include "viewer/pcx/PcxDecoder.h"

inline bool ClaimsSlowPicture(const std::uint8_t* data, size_t size, long long maxPixels) {
    if (size < 12)
        return false;
    auto word = [&](size_t at) { return data[at] | data[at + 1] << 8; };
    // The window's extents modulo 65536, as the header is read.
    const long long width = (word(8) - word(4) + 1) & 0xFFFF;
    const long long height = (word(10) - word(6) + 1) & 0xFFFF;
    const long long pixels = width * height;
    return pixels > maxPixels && pixels <= PcxMaxPixels;
}
