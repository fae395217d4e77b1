/*
 * Decodes a whole picture: StartPcxRows readies the row decoder, then each pass of the loop
 * fetches one scan line into decoder.Line and ExpandScanLine turns it into the next RGB row. The
 * line source is a callback, so the loop does not depend on how lines are read.
 */
#include "viewer/pcx/PcxDecoder.h"

#include <new>

#include "viewer/pcx/PcxRowDecoder.h"

void DecodeAllPcxRows(PcxRowDecoder& decoder, const std::function<bool(unsigned char*)>& nextLine,
                      PcxPicture& picture) {
    picture = PcxPicture();
    const int width = decoder.Header.Width, height = decoder.Header.Height;
    const size_t rowBytes = static_cast<size_t>(width) * 3;
    // With the full size reserved, growing by rows never reallocates, and a lack of memory shows
    // before any row is read.
    picture.Rgb.reserve(rowBytes * static_cast<size_t>(height));
    picture.Width = width;
    picture.Height = height;
    // The picture grows a row at a time, each row cleared while in cache and
    // filled at once; rows the data never reaches are added black at the end.
    for (int row = 0; row < height; ++row) {
        const size_t at = picture.Rgb.size();
        picture.Rgb.resize(at + rowBytes);
        if (!nextLine(decoder.Line.data())) {
            picture.Rgb.resize(at);
            break;
        }
        ExpandScanLine(decoder.Expander, decoder.Line.data(), picture.Rgb.data() + at);
    }
    picture.Rgb.resize(rowBytes * static_cast<size_t>(height));
}

bool DecodePcx(const unsigned char* data, size_t size, PcxPicture& picture, std::string& error) {
    picture = PcxPicture();
    PcxRowDecoder decoder;
    if (!StartPcxRows(data, size, decoder, error))
        return false;
    try {
        DecodeAllPcxRows(
            decoder, [&](unsigned char* line) { return ReadNextPcxLine(decoder, line); }, picture);
    } catch (const std::bad_alloc&) {
        // Releases whatever was built, so a failure leaves Rgb empty.
        picture = PcxPicture();
        error = NotEnoughMemoryFor(decoder.Header);
        return false;
    }
    picture.Warning = PcxRowsWarning(decoder);
    return true;
}
