// libFuzzer entry: any bytes as a file, read in pieces and shrunk the way the
// show reads it, against the same bytes decoded whole and shrunk by the plain
// whole-picture form. Both must agree on every byte of the shrunk picture, on
// the warning, and on the reason a file is refused. The window is a few bytes
// to a few dozen, so every row moves it on; the size shrunk to comes from the
// file's length, so as many pictures are enlarged as are shrunk.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <sys/mman.h>
#include <unistd.h>

#include "viewer/PictureReader.h"
#include "viewer/RowShrink.h"
#include "viewer/pcx/PcxDecoder.h"
#include "viewer/pcx/PcxFuzzLimits.h"

namespace {

// Larger claimed pictures are skipped (see PcxFuzzLimits.h).
constexpr long long FuzzMaxPixels = 1LL << 20;

void Check(bool holds) {
    if (!holds)
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size) {
    if (ClaimsSlowPicture(data, size, FuzzMaxPixels) || IsDcx(data, size))
        return 0;
    int fd = memfd_create("picture", MFD_CLOEXEC);
    Check(fd >= 0);
    for (size_t written = 0; written < size;) {
        ssize_t got = write(fd, data + written, size - written);
        Check(got > 0);
        written += static_cast<size_t>(got);
    }
    PcxPicture whole;
    std::string wholeError;
    const bool decodes = DecodePcx(data, size, whole, wholeError);

    PicturePlace place;
    place.Path = "/proc/self/fd/" + std::to_string(fd);
    place.Name = "PICTURE.PCX";
    PictureReader reader;
    reader.WindowBytes = 1 + size % 61;
    std::string error;
    const bool opened = OpenPicture(place, reader, error);
    Check(opened == decodes);
    if (!decodes) {
        Check(error == wholeError);
    } else {
        const PixelSize target = {1 + static_cast<int>(size % 37),
                                  1 + static_cast<int>(size / 37 % 23)};
        const PixelSize shrunkSize = ShrunkSize(whole.Width, whole.Height, target);
        PcxPicture shrunk;
        Check(ReadShrunkPicture(reader, shrunkSize, shrunk, error));
        const PcxPicture expected = ShrinkPicture(whole, shrunkSize);
        Check(shrunk.Width == expected.Width && shrunk.Height == expected.Height);
        Check(shrunk.Rgb == expected.Rgb);
        Check(shrunk.Warning == whole.Warning);
    }
    close(fd);
    return 0;
}
