// A PCX picture made in memory, for benchmarking without a file: 24 bits in
// three run-length encoded planes, a smooth gradient with seeded noise on it,
// so runs are as rare as in a photograph.
#pragma once

#include <cstdint>
#include <vector>

// width and height from 1 to 65535; the same seed gives the same bytes.
std::vector<unsigned char> MakeSyntheticPcx(int width, int height, std::uint32_t seed);
