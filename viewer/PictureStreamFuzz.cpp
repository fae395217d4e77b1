// libFuzzer entry: any bytes as a file, read in pieces the way /o: reads it,
// against the same bytes decoded whole. Both must agree on every byte of the
// picture, on the warning, and on the reason a file is refused. The window
// is a few bytes to a few dozen, so every row moves it on and rows of empty
// runs make it grow.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <sys/mman.h>
#include <unistd.h>
#include <vector>

#include "viewer/PictureStream.h"
#include "viewer/pcx/PcxDecoder.h"
#include "viewer/pcx/PcxFuzzLimits.h"

namespace {

// Larger claimed pictures are skipped (see PcxFuzzLimits.h).
constexpr long long FuzzMaxPixels = 1LL << 20;

void Check(bool holds) {
    if (!holds)
        std::abort();
}

// The picture as /o: makes it: each row from the stream, black once it ends.
std::vector<unsigned char> StreamedRgb(PictureStream& stream) {
    const PcxRowDecoder& decoder = stream.Decoder;
    const size_t rowBytes = static_cast<size_t>(decoder.Header.Width) * 3;
    std::vector<unsigned char> rgb(rowBytes * static_cast<size_t>(decoder.Header.Height), 0);
    std::vector<unsigned char> line(decoder.Line.size());
    for (size_t row = 0; row < static_cast<size_t>(decoder.Header.Height); ++row) {
        if (!NextStreamLine(stream, line.data()))
            break;
        ExpandScanLine(stream.Decoder.Expander, line.data(), rgb.data() + row * rowBytes);
    }
    return rgb;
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

    PictureStream stream;
    stream.WindowBytes = 1 + size % 61;
    std::string error;
    const MatchedFile file{"/proc/self/fd/" + std::to_string(fd), "PICTURE.PCX"};
    const StreamOpening opening = OpenPictureStream(file, stream, error);
    if (!decodes) {
        Check(opening == StreamOpening::Failed && error == wholeError);
    } else {
        Check(opening == StreamOpening::Opened);
        Check(StreamedRgb(stream) == whole.Rgb);
        Check(PictureStreamWarning(stream) == whole.Warning);
    }
    close(fd);
    return 0;
}
