#include "bench/pcx/SyntheticPcx.h"

#include <algorithm>
#include <cstddef>

namespace {

constexpr size_t HeaderSize = 128;
constexpr int MaxRun = 63;
constexpr unsigned char RunMarker = 0xC0;

void PutLittle16(std::vector<unsigned char>& bytes, size_t at, int value) {
    bytes[at] = static_cast<unsigned char>(value & 0xFF);
    bytes[at + 1] = static_cast<unsigned char>((value >> 8) & 0xFF);
}

std::vector<unsigned char> MakeHeader(int width, int height, int bytesPerLine) {
    std::vector<unsigned char> header(HeaderSize, 0);
    header[0] = 10; // ZSoft
    header[1] = 5;  // version 3.0 and later
    header[2] = 1;  // run-length encoded
    header[3] = 8;  // bits per pixel in each plane
    PutLittle16(header, 8, width - 1);
    PutLittle16(header, 10, height - 1);
    PutLittle16(header, 12, 72);
    PutLittle16(header, 14, 72);
    header[65] = 3; // planes: red, green, blue
    PutLittle16(header, 66, bytesPerLine);
    PutLittle16(header, 68, 1); // colour
    return header;
}

// A run goes out as a count byte when it is longer than one or when the byte
// itself would read as a count.
void EncodeRuns(const unsigned char* line, size_t size, std::vector<unsigned char>& out) {
    size_t at = 0;
    while (at < size) {
        const unsigned char value = line[at];
        size_t run = 1;
        while (at + run < size && run < MaxRun && line[at + run] == value)
            ++run;
        if (run > 1 || value >= RunMarker)
            out.push_back(static_cast<unsigned char>(RunMarker | run));
        out.push_back(value);
        at += run;
    }
}

unsigned char Clamp(int value) {
    return static_cast<unsigned char>(std::clamp(value, 0, 255));
}

} // namespace

std::vector<unsigned char> MakeSyntheticPcx(int width, int height, std::uint32_t seed) {
    if (width < 1 || height < 1 || width > 65535 || height > 65535)
        return {};
    const int bytesPerLine = width + (width & 1); // kept even, as the format asks
    std::vector<unsigned char> out = MakeHeader(width, height, bytesPerLine);
    std::vector<unsigned char> line(static_cast<size_t>(bytesPerLine) * 3, 0);
    std::uint32_t state = seed ? seed : 1;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            // xorshift32: cheap, and the same on every machine.
            state ^= state << 13;
            state ^= state >> 17;
            state ^= state << 5;
            const int noise = static_cast<int>(state & 31) - 16;
            const int across = static_cast<int>(255LL * x / width);
            const int down = static_cast<int>(255LL * y / height);
            line[x] = Clamp(across + noise);
            line[bytesPerLine + x] = Clamp(down + noise / 2);
            line[2 * bytesPerLine + x] = Clamp(255 - (across + down) / 2 + noise);
        }
        // Each plane on its own: some readers do not let a run go on into the next plane.
        for (int plane = 0; plane < 3; ++plane)
            EncodeRuns(line.data() + static_cast<size_t>(plane) * bytesPerLine, bytesPerLine, out);
    }
    return out;
}
