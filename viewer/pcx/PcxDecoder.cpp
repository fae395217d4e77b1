#include "viewer/pcx/PcxDecoder.h"

#include <algorithm>
#include <new>

#include "viewer/pcx/HugePages.h"
#include "viewer/pcx/PcxColours.h"
#include "viewer/pcx/PcxHeader.h"
#include "viewer/pcx/PcxPixels.h"
#include "viewer/pcx/PcxScanLines.h"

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

// Decodes rows until the picture is full or the data ends; returns the rows
// done. rgb has room reserved for the whole picture and grows a row at a time,
// each row cleared while in cache and filled at once; rows the data never
// reaches are added black at the end.
int DecodeRows(const PcxHeader& header, PcxScanLineReader& reader, PcxRowExpander& expander,
               std::vector<unsigned char>& line, std::vector<unsigned char>& rgb) {
    size_t rowBytes = static_cast<size_t>(header.Width) * 3;
    int rows = 0;
    while (rows < header.Height && ReadScanLine(reader, line.data(), line.size())) {
        size_t at = rgb.size();
        rgb.resize(at + rowBytes);
        ExpandScanLine(expander, line.data(), rgb.data() + at);
        ++rows;
    }
    rgb.resize(rowBytes * header.Height);
    return rows;
}

} // namespace

bool DecodePcx(const unsigned char* data, size_t size, PcxPicture& picture, std::string& error) {
    picture = PcxPicture();
    PcxHeader header;
    if (!ReadPcxHeader(data, size, header, error))
        return false;

    PcxPalette palette{};
    size_t dataEnd = size;
    bool vgaPalette = header.Layout == PcxLayout::Indexed256 && EndsWithVgaPalette(data, size);
    if (vgaPalette) {
        dataEnd = size - VgaPaletteBytes - 1;
        std::copy(data + dataEnd + 1, data + size, palette.begin());
    } else if (header.Layout == PcxLayout::Indexed256) {
        MakeGreyPalette(palette);
    } else if (header.Layout != PcxLayout::Rgb && header.Layout != PcxLayout::Rgba) {
        ChooseHeaderColours(header, palette);
    }

    std::vector<unsigned char> line;
    PcxRowExpander expander;
    try {
        picture.Rgb.reserve(static_cast<size_t>(header.Width) * header.Height * 3);
        AdviseHugePages(picture.Rgb.data(), picture.Rgb.capacity());
        line.assign(static_cast<size_t>(header.Planes) * header.BytesPerLine, 0);
        PrepareRowExpander(header, palette, expander);
    } catch (const std::bad_alloc&) {
        picture = PcxPicture();
        error = "not enough memory for a picture of " + std::to_string(header.Width) + "x" +
                std::to_string(header.Height);
        return false;
    }
    picture.Width = header.Width;
    picture.Height = header.Height;

    PcxScanLineReader reader;
    reader.Data = data + PcxHeaderSize;
    reader.Size = dataEnd - PcxHeaderSize;
    reader.Rle = header.Rle;
    int rows = DecodeRows(header, reader, expander, line, picture.Rgb);
    if (rows < header.Height)
        AddWarning(picture.Warning, "data ends after row " + std::to_string(rows) + " of " +
                                        std::to_string(header.Height) + "; the rest is black");
    if (header.Layout == PcxLayout::Indexed256 && !vgaPalette) {
        std::string grey = GreyWarning(header, data, size, PcxHeaderSize + reader.Position);
        if (!grey.empty())
            AddWarning(picture.Warning, grey);
    }
    return true;
}
