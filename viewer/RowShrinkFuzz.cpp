// libFuzzer entry: any bytes as a file, read in pieces and shrunk a row at a
// time the way the show does, against the same bytes decoded whole and
// shrunk by the plain whole-picture form. Both must agree on every byte of
// the shrunk picture and on the warning. The size shrunk to comes from the
// file's length, so as many pictures are enlarged as are shrunk; the rows go
// through the row pipeline's batches on one thread (a thread per input would
// grow the sanitizer's memory past the limit).
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <sys/mman.h>
#include <unistd.h>

#include "viewer/PictureStream.h"
#include "viewer/PieceReadingFuzz.h"
#include "viewer/RowPipeline.h"
#include "viewer/RowShrink.h"
#include "viewer/pcx/DcxPages.h"
#include "viewer/pcx/PcxDecoder.h"
#include "viewer/pcx/PcxFuzzLimits.h"

namespace {

PcxPicture ShrunkRows(PictureStream& stream, PixelSize size) {
    PcxRowDecoder& decoder = stream.Decoder;
    const PixelSize source = {decoder.Header.Width, decoder.Header.Height};
    RowShrinker shrinker;
    Check(shrinker.Start(source, size));
    const size_t rowBytes = static_cast<size_t>(source.Width) * 3;
    RunRowsInOrder(
        source.Height, decoder.Line.size(), rowBytes,
        [&](unsigned char* line) { return NextStreamLine(stream, line); },
        [&](const unsigned char* line, unsigned char* rgb) {
            ExpandScanLine(decoder.Expander, line, rgb);
        },
        [&](const unsigned char* rgb, size_t bytes) {
            for (size_t at = 0; at < bytes; at += rowBytes)
                shrinker.AddRow(rgb + at);
        });
    shrinker.AddBlackRows();
    PcxPicture shrunk = shrinker.Take();
    shrunk.Warning = PictureStreamWarning(stream);
    return shrunk;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size) {
    if (ClaimsSlowPicture(data, size, PieceReadingMaxPixels) || IsDcx(data, size))
        return 0;
    PcxPicture whole;
    std::string error;
    if (!DecodePcx(data, size, whole, error))
        return 0; // refusals are the piecewise target's to check
    const int fd = MemoryFileHolding(data, size);
    PictureStream stream;
    stream.WindowBytes = 1 + size % 61;
    Check(OpenPictureStream({"/proc/self/fd/" + std::to_string(fd), "PICTURE.PCX"}, stream, error));
    const PixelSize target = {1 + static_cast<int>(size % 37),
                              1 + static_cast<int>(size / 37 % 23)};
    const PixelSize shrunkSize = ShrunkSize(whole.Width, whole.Height, target);
    const PcxPicture shrunk = ShrunkRows(stream, shrunkSize);
    const PcxPicture expected = ShrinkPicture(whole, shrunkSize);
    Check(shrunk.Width == expected.Width && shrunk.Height == expected.Height);
    Check(shrunk.Rgb == expected.Rgb);
    Check(shrunk.Warning == whole.Warning);
    close(fd);
    return 0;
}
