// What the fuzz targets that read a picture file in pieces share: their limit
// on claimed pictures, a check that aborts so libFuzzer reports it, and the
// input as a file in memory.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <sys/mman.h>
#include <unistd.h>

// Larger claimed pictures are skipped (see viewer/pcx/PcxFuzzLimits.h).
constexpr long long PieceReadingMaxPixels = 1LL << 20;

inline void Check(bool holds) {
    if (!holds)
        std::abort();
}

// A file descriptor of a memory file holding the input, for reading it as a
// file is read.
inline int MemoryFileHolding(const std::uint8_t* data, size_t size) {
    const int fd = memfd_create("picture", MFD_CLOEXEC);
    Check(fd >= 0);
    for (size_t written = 0; written < size;) {
        const ssize_t got = write(fd, data + written, size - written);
        Check(got > 0);
        written += static_cast<size_t>(got);
    }
    return fd;
}
