// libFuzzer entry: any bytes as a file, read in pieces the way /o: and the
// show read it, against the same bytes decoded whole. All must agree on
// every byte of the picture, on the warning, and on the reason a file is
// refused. The window is a few bytes to a few dozen, so every row moves it on
// and rows of empty runs make it grow. /o:'s rows go through the row
// pipeline's batches (on one thread: a thread per input would grow the
// sanitizer's memory past the limit), so a batch sized by what the header
// claims is a finding under libFuzzer's memory limit.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <sys/mman.h>
#include <unistd.h>
#include <vector>

#include "viewer/PictureStream.h"
#include "viewer/PieceReadingFuzz.h"
#include "viewer/RowPipeline.h"
#include "viewer/pcx/DcxPages.h"
#include "viewer/pcx/PcxDecoder.h"
#include "viewer/pcx/PcxFuzzLimits.h"

namespace {

// The picture as /o: makes it: each row from the stream, black once it ends.
std::vector<unsigned char> StreamedRgb(PictureStream& stream) {
    PcxRowDecoder& decoder = stream.Decoder;
    std::vector<unsigned char> rgb;
    RunRowsInOrder(
        decoder.Header.Height, decoder.Line.size(), static_cast<size_t>(decoder.Header.Width) * 3,
        [&](unsigned char* line) { return NextStreamLine(stream, line); },
        [&](const unsigned char* line, unsigned char* row) {
            ExpandScanLine(decoder.Expander, line, row);
        },
        [&](const unsigned char* rows, size_t bytes) {
            rgb.insert(rgb.end(), rows, rows + bytes);
        });
    return rgb;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size) {
    if (ClaimsSlowPicture(data, size, PieceReadingMaxPixels) || IsDcx(data, size))
        return 0;
    const int fd = MemoryFileHolding(data, size);
    PcxPicture whole;
    std::string wholeError;
    const bool decodes = DecodePcx(data, size, whole, wholeError);

    PictureStream stream;
    stream.WindowBytes = 1 + size % 61;
    std::string error;
    const MatchedFile file{"/proc/self/fd/" + std::to_string(fd), "PICTURE.PCX"};
    const bool opened = OpenPictureStream(file, stream, error);
    Check(opened == decodes && (decodes || error == wholeError));
    if (decodes) {
        Check(StreamedRgb(stream) == whole.Rgb);
        Check(PictureStreamWarning(stream) == whole.Warning);
        PcxPicture shown;
        Check(StartStreamImage(stream, 0, size, error));
        DecodeStreamPicture(stream, shown);
        Check(shown.Rgb == whole.Rgb && shown.Warning == whole.Warning);
    }
    close(fd);
    return 0;
}
