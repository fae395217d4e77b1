// libFuzzer entry: any bytes through DecodePcx and, for DCX files, through the
// page table and every page. Decoding must never crash, hang or leak, and a
// picture it returns must be whole. The same bytes as a run-length stream
// must read into the same scan lines as they do a byte at a time.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "viewer/pcx/DcxPages.h"
#include "viewer/pcx/PcxDecoder.h"
#include "viewer/pcx/PcxFuzzLimits.h"
#include "viewer/pcx/PcxScanLines.h"
#include "viewer/pcx/PpmWriter.h"

namespace {

// Larger claimed pictures are skipped (see PcxFuzzLimits.h).
constexpr long long FuzzMaxPixels = 1LL << 22;
// A table may list one page 1023 times; a few pages show the page ranges work.
constexpr size_t FuzzMaxPages = 16;

void DecodeAndCheck(const std::uint8_t* data, size_t size) {
    if (ClaimsSlowPicture(data, size, FuzzMaxPixels))
        return;
    PcxPicture picture;
    std::string error;
    if (!DecodePcx(data, size, picture, error)) {
        if (error.empty() || !picture.Rgb.empty())
            std::abort();
        return;
    }
    size_t expected = static_cast<size_t>(picture.Width) * picture.Height * 3;
    if (picture.Width <= 0 || picture.Height <= 0 || picture.Rgb.size() != expected)
        std::abort();
    if (EncodePpm(picture).size() < expected)
        std::abort();
}

// The input after its first two bytes as one stream, in lines as long as they say.
void CompareScanLines(const std::uint8_t* data, size_t size) {
    if (size < 2)
        return;
    const size_t length = 1 + (data[0] | data[1] << 8) % 4096;
    PcxScanLineReader reader, byByte;
    reader.Data = byByte.Data = data + 2;
    reader.Size = byByte.Size = size - 2;
    std::vector<unsigned char> line(length), expected(length);
    for (;;) {
        const bool read = ReadScanLine(reader, line.data(), length);
        if (read != ReadScanLineByteByByte(byByte, expected.data(), length) ||
            reader.Position != byByte.Position)
            std::abort();
        if (!read)
            return;
        if (line != expected || reader.RunLeft != byByte.RunLeft)
            std::abort();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size) {
    CompareScanLines(data, size);
    DecodeAndCheck(data, size);
    if (!IsDcx(data, size))
        return 0;
    std::vector<std::pair<size_t, size_t>> pages;
    std::string error;
    if (!ListDcxPages(data, size, size, pages, error)) {
        if (error.empty())
            std::abort();
        return 0;
    }
    for (size_t i = 0; i < pages.size(); ++i) {
        auto [start, length] = pages[i];
        if (start >= size || length == 0 || length > size - start)
            std::abort();
        if (i < FuzzMaxPages)
            DecodeAndCheck(data + start, length);
    }
    return 0;
}
