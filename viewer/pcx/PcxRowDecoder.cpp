/*
 * Sets up a PCX image's header, colours and scan-line reader, then decodes its rows in order
 * through one shared PcxRowDecoder. PreparePcxRows must succeed first; StartPcxRows calls it and
 * also points the Reader at an image held in memory. Each row then goes from the Reader into Line,
 * and the expander turns Line into RGB. PcxRowsWarning relies on the row count and Reader position
 * left behind, so it belongs after the last row.
 */
#include "viewer/pcx/PcxRowDecoder.h"

#include <algorithm>
#include <cstring>
#include <new>

namespace {

constexpr unsigned char VgaPaletteMarker = 0x0C;

void AddWarning(std::string& warning, const std::string& more) {
    if (!warning.empty())
        warning += "; ";
    warning += more;
}

// Without a whole palette an 8-bit picture is shown in grey levels. That
// needs no word when the header calls the picture grey (palette info 2) and
// no palette follows; otherwise the warning says why. A marker right where
// the picture's data ends, followed by fewer than 768 bytes, is a palette cut
// short (such a marker lies in the tail).
std::string GreyWarning(const PcxRowDecoder& decoder, size_t dataEnd) {
    const size_t tailStart = decoder.ImageSize - decoder.TailSize;
    // With an image of 1500 bytes and data ending at 1000, the tail starts at 731, so the marker
    // is looked for in Tail[269]; the 499 bytes after it are fewer than 768. The range tests come
    // first because they keep that index inside the tail.
    if (dataEnd < decoder.ImageSize && dataEnd >= tailStart &&
        decoder.Tail[dataEnd - tailStart] == VgaPaletteMarker &&
        decoder.ImageSize - dataEnd - 1 < PcxTailBytes - 1)
        return "the 256-colour palette is cut short; shown in grey levels";
    if (decoder.Header.PaletteInfo == 2)
        return "";
    return "no 256-colour palette at the end of the file; shown in grey levels";
}

// The colours, and where the scan lines end: an 8-bit picture's palette is
// the image's last 769 bytes, the marker then 256 RGB triples.
void ChooseColours(PcxRowDecoder& decoder, PcxPalette& palette) {
    const PcxLayout layout = decoder.Header.Layout;
    decoder.DataEnd = decoder.ImageSize;
    // Tail[0] is the marker's place only when the tail is full length, and the size test keeps the
    // palette from overlapping the header.
    decoder.VgaPalette = layout == PcxLayout::Indexed256 &&
                         decoder.ImageSize >= PcxHeaderSize + PcxTailBytes &&
                         decoder.TailSize == PcxTailBytes && decoder.Tail[0] == VgaPaletteMarker;
    if (decoder.VgaPalette) {
        std::copy(decoder.Tail.begin() + 1, decoder.Tail.end(), palette.begin());
        decoder.DataEnd = decoder.ImageSize - PcxTailBytes;
    } else if (layout == PcxLayout::Indexed256) {
        MakeGreyPalette(palette);
    } else if (layout != PcxLayout::Rgb && layout != PcxLayout::Rgba) {
        ChooseHeaderColours(decoder.Header, palette);
    }
}

} // namespace

std::string NotEnoughMemoryFor(const PcxHeader& header) {
    return "not enough memory for a picture of " + std::to_string(header.Width) + "x" +
           std::to_string(header.Height);
}

bool PreparePcxRows(const unsigned char* header, size_t headerSize, const unsigned char* tail,
                    size_t tailSize, size_t imageSize, PcxRowDecoder& decoder, std::string& error) {
    decoder = PcxRowDecoder();
    if (!ReadPcxHeader(header, headerSize, decoder.Header, error))
        return false;
    decoder.ImageSize = imageSize;
    // Limiting this to imageSize too keeps ImageSize - TailSize from wrapping. A tail of 1000
    // bytes is copied from offset 231, so its last 769 are kept.
    decoder.TailSize = std::min({tailSize, PcxTailBytes, imageSize});
    std::memcpy(decoder.Tail.data(), tail + tailSize - decoder.TailSize, decoder.TailSize);
    PcxPalette palette{};
    ChooseColours(decoder, palette);
    try {
        decoder.Line.assign(static_cast<size_t>(decoder.Header.Planes) *
                                static_cast<size_t>(decoder.Header.BytesPerLine),
                            0);
        PrepareRowExpander(decoder.Header, palette, decoder.Expander);
    } catch (const std::bad_alloc&) {
        error = NotEnoughMemoryFor(decoder.Header);
        return false;
    }
    decoder.Reader.Rle = decoder.Header.Rle;
    decoder.ReaderStart = PcxHeaderSize;
    return true;
}

bool StartPcxRows(const unsigned char* data, size_t size, PcxRowDecoder& decoder,
                  std::string& error) {
    const size_t tailSize = std::min(size, PcxTailBytes);
    if (!PreparePcxRows(data, size, data + size - tailSize, tailSize, size, decoder, error))
        return false;
    decoder.Reader.Data = data + PcxHeaderSize;
    // Stopping at DataEnd keeps palette bytes from being decoded as pixels.
    decoder.Reader.Size = decoder.DataEnd - PcxHeaderSize;
    return true;
}

bool ReadNextPcxLine(PcxRowDecoder& decoder, unsigned char* line) {
    // The row count is tested before reading, so a call after the last row consumes nothing and
    // the Reader's position still marks where the data ended, which the grey warning needs.
    if (decoder.RowsDone >= decoder.Header.Height ||
        !ReadScanLine(decoder.Reader, line, decoder.Line.size()))
        return false;
    ++decoder.RowsDone;
    return true;
}

bool DecodeNextPcxRow(PcxRowDecoder& decoder, unsigned char* rgb) {
    if (!ReadNextPcxLine(decoder, decoder.Line.data()))
        return false;
    ExpandScanLine(decoder.Expander, decoder.Line.data(), rgb);
    return true;
}

std::string PcxRowsWarning(const PcxRowDecoder& decoder) {
    std::string warning;
    const PcxHeader& header = decoder.Header;
    if (decoder.RowsDone < header.Height)
        AddWarning(warning, "data ends after row " + std::to_string(decoder.RowsDone) + " of " +
                                std::to_string(header.Height) + "; the rest is black");
    if (header.Layout == PcxLayout::Indexed256 && !decoder.VgaPalette) {
        // Position counts from Reader.Data, so a caller that moves the window must keep
        // ReaderStart in step for this sum to be an offset in the image.
        std::string grey = GreyWarning(decoder, decoder.ReaderStart + decoder.Reader.Position);
        if (!grey.empty())
            AddWarning(warning, grey);
    }
    return warning;
}
