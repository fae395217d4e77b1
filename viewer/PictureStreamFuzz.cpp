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

namespace {

// As in the decoder's own target: large claimed pictures cost seconds and
// teach nothing; those past PcxMaxPixels still go in.
constexpr long long FuzzMaxPixels = 1LL << 20;

int Word(const std::uint8_t* at) {
    return at[0] | at[1] << 8;
}

bool ClaimsSlowPicture(const std::uint8_t* data, size_t size) {
    if (size < 12)
        return false;
    long long width = Word(data + 8) - Word(data + 4) + 1;
    long long height = Word(data + 10) - Word(data + 6) + 1;
    long long pixels = width * height;
    return width > 0 && height > 0 && pixels > FuzzMaxPixels && pixels <= PcxMaxPixels;
}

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
    if (ClaimsSlowPicture(data, size) || IsDcx(data, size))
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
