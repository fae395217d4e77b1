#include "viewer/pcx/PcxDecoder.h"

#include <new>

#include "viewer/pcx/HugePages.h"
#include "viewer/pcx/PcxRowDecoder.h"

bool DecodePcx(const unsigned char* data, size_t size, PcxPicture& picture, std::string& error) {
    picture = PcxPicture();
    PcxRowDecoder decoder;
    if (!StartPcxRows(data, size, decoder, error))
        return false;
    const int width = decoder.Header.Width, height = decoder.Header.Height;
    const size_t rowBytes = static_cast<size_t>(width) * 3;
    try {
        picture.Rgb.reserve(rowBytes * static_cast<size_t>(height));
        AdviseHugePages(picture.Rgb.data(), picture.Rgb.capacity());
    } catch (const std::bad_alloc&) {
        error = NotEnoughMemoryFor(decoder.Header);
        return false;
    }
    picture.Width = width;
    picture.Height = height;
    // The picture grows a row at a time, each row cleared while in cache and
    // filled at once; rows the data never reaches are added black at the end.
    for (int row = 0; row < height; ++row) {
        const size_t at = picture.Rgb.size();
        picture.Rgb.resize(at + rowBytes);
        if (!DecodeNextPcxRow(decoder, picture.Rgb.data() + at)) {
            picture.Rgb.resize(at);
            break;
        }
    }
    picture.Rgb.resize(rowBytes * static_cast<size_t>(height));
    picture.Warning = PcxRowsWarning(decoder);
    return true;
}
