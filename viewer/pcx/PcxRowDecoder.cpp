#include "viewer/pcx/PcxRowDecoder.h"

#include <algorithm>
#include <new>

namespace {

constexpr unsigned char VgaPaletteMarker = 0x0C;
constexpr size_t VgaPaletteBytes = 768;

// An 8-bit picture's palette is the file's last 769 bytes: the marker, then
// 256 RGB triples. The picture's data ends where it begins.
bool EndsWithVgaPalette(const unsigned char* data, size_t size) {
    return size >= PcxHeaderSize + 1 + VgaPaletteBytes &&
           data[size - VgaPaletteBytes - 1] == VgaPaletteMarker;
}

void AddWarning(std::string& warning, const std::string& more) {
    if (!warning.empty())
        warning += "; ";
    warning += more;
}

// Without a whole palette an 8-bit picture is shown in grey levels. That
// needs no word when the header calls the picture grey (palette info 2) and
// no palette follows; otherwise the warning says why. A marker right where
// the picture's data ends, followed by fewer than 768 bytes, is a palette cut
// short.
std::string GreyWarning(const PcxHeader& header, const unsigned char* data, size_t size,
                        size_t dataEnd) {
    if (dataEnd < size && data[dataEnd] == VgaPaletteMarker && size - dataEnd - 1 < VgaPaletteBytes)
        return "the 256-colour palette is cut short; shown in grey levels";
    if (header.PaletteInfo == 2)
        return "";
    return "no 256-colour palette at the end of the file; shown in grey levels";
}

// The colours, and where the picture's data ends: before the palette of an
// 8-bit picture that has one, else at the end of the file.
size_t ChooseColours(const unsigned char* data, size_t size, PcxRowDecoder& decoder) {
    const PcxLayout layout = decoder.Header.Layout;
    decoder.VgaPalette = layout == PcxLayout::Indexed256 && EndsWithVgaPalette(data, size);
    if (decoder.VgaPalette) {
        const size_t dataEnd = size - VgaPaletteBytes - 1;
        std::copy(data + dataEnd + 1, data + size, decoder.Palette.begin());
        return dataEnd;
    }
    if (layout == PcxLayout::Indexed256)
        MakeGreyPalette(decoder.Palette);
    else if (layout != PcxLayout::Rgb && layout != PcxLayout::Rgba)
        ChooseHeaderColours(decoder.Header, decoder.Palette);
    return size;
}

} // namespace

bool StartPcxRows(const unsigned char* data, size_t size, PcxRowDecoder& decoder,
                  std::string& error) {
    if (!ReadPcxHeader(data, size, decoder.Header, error))
        return false;
    const size_t dataEnd = ChooseColours(data, size, decoder);
    try {
        decoder.Line.assign(static_cast<size_t>(decoder.Header.Planes) *
                                static_cast<size_t>(decoder.Header.BytesPerLine),
                            0);
        PrepareRowExpander(decoder.Header, decoder.Palette, decoder.Expander);
    } catch (const std::bad_alloc&) {
        error = "not enough memory for a picture of " + std::to_string(decoder.Header.Width) + "x" +
                std::to_string(decoder.Header.Height);
        return false;
    }
    decoder.File = data;
    decoder.FileSize = size;
    decoder.Reader = PcxScanLineReader();
    decoder.Reader.Data = data + PcxHeaderSize;
    decoder.Reader.Size = dataEnd - PcxHeaderSize;
    decoder.Reader.Rle = decoder.Header.Rle;
    decoder.RowsDone = 0;
    return true;
}

bool DecodeNextPcxRow(PcxRowDecoder& decoder, unsigned char* rgb) {
    if (decoder.RowsDone >= decoder.Header.Height ||
        !ReadScanLine(decoder.Reader, decoder.Line.data(), decoder.Line.size()))
        return false;
    ExpandScanLine(decoder.Expander, decoder.Line.data(), rgb);
    ++decoder.RowsDone;
    return true;
}

std::string PcxRowsWarning(const PcxRowDecoder& decoder) {
    std::string warning;
    const PcxHeader& header = decoder.Header;
    if (decoder.RowsDone < header.Height)
        AddWarning(warning, "data ends after row " + std::to_string(decoder.RowsDone) + " of " +
                                std::to_string(header.Height) + "; the rest is black");
    if (header.Layout == PcxLayout::Indexed256 && !decoder.VgaPalette) {
        const size_t dataEnd = PcxHeaderSize + decoder.Reader.Position;
        std::string grey = GreyWarning(header, decoder.File, decoder.FileSize, dataEnd);
        if (!grey.empty())
            AddWarning(warning, grey);
    }
    return warning;
}
