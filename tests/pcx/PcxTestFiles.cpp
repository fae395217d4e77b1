/*
 * Builds PCX files in memory and turns decoded pictures into values a test can compare. A header
 * made by PcxHeaderBytes is joined with pixel data, run-length coded by Rle or left raw, and with
 * a trailing palette where the test needs one. Decode hands the bytes to DecodePcx and keeps its
 * result, picture and error together. Pixels packs the output into the same 0xRRGGBB form that
 * Triples takes apart, so expected colours can go in and come out as the same numbers.
 */
#include "tests/pcx/PcxTestFiles.h"

PcxFields Fields(int bits, int planes, int width, int height, int bytesPerLine) {
    PcxFields fields;
    fields.BitsPerPixel = bits;
    fields.Planes = planes;
    // The window's far edges are inclusive: a width of 37 with Xmin at 0 gives Xmax 36.
    fields.Xmax = width - 1;
    fields.Ymax = height - 1;
    fields.BytesPerLine = bytesPerLine;
    return fields;
}

namespace {

// Low byte first. The masks also let negative values through as 16-bit two's complement: -10 is
// stored as F6 FF.
void PutWord(Bytes& bytes, size_t at, int value) {
    bytes[at] = static_cast<unsigned char>(value & 0xFF);
    bytes[at + 1] = static_cast<unsigned char>((value >> 8) & 0xFF);
}

} // namespace

Bytes PcxHeaderBytes(const PcxFields& fields) {
    Bytes header(128, 0);
    header[0] = static_cast<unsigned char>(fields.Manufacturer);
    header[1] = static_cast<unsigned char>(fields.Version);
    header[2] = static_cast<unsigned char>(fields.Encoding);
    header[3] = static_cast<unsigned char>(fields.BitsPerPixel);
    PutWord(header, 4, fields.Xmin);
    PutWord(header, 6, fields.Ymin);
    PutWord(header, 8, fields.Xmax);
    PutWord(header, 10, fields.Ymax);
    PutWord(header, 12, 72);
    PutWord(header, 14, 72);
    // The palette fills bytes 16 to 63. The limit of 48 keeps a longer one from running over the
    // fields behind it.
    for (size_t i = 0; i < fields.HeaderPalette.size() && i < 48; ++i)
        header[16 + i] = fields.HeaderPalette[i];
    header[65] = static_cast<unsigned char>(fields.Planes);
    PutWord(header, 66, fields.BytesPerLine);
    PutWord(header, 68, fields.PaletteInfo);
    return header;
}

Bytes Rle(const Bytes& raw) {
    Bytes coded;
    for (size_t i = 0; i < raw.size();) {
        size_t run = 1;
        // A count has six bits, so longer runs are split: 70 bytes of 05 become FF 05 C7 05, for
        // 63 and 7. Runs also cross from one scan line into the next when raw holds several.
        while (i + run < raw.size() && run < 63 && raw[i + run] == raw[i])
            ++run;
        // A single C5 would be read as a count, so it is written C1 C5; a single 05 stays as it
        // is.
        if (run > 1 || raw[i] >= 0xC0)
            coded.push_back(static_cast<unsigned char>(0xC0 | run));
        coded.push_back(raw[i]);
        i += run;
    }
    return coded;
}

Bytes Join(std::initializer_list<Bytes> parts) {
    Bytes joined;
    for (const Bytes& part : parts)
        joined.insert(joined.end(), part.begin(), part.end());
    return joined;
}

Bytes Triples(const std::vector<std::uint32_t>& colours) {
    Bytes bytes;
    for (std::uint32_t colour : colours) {
        bytes.push_back(static_cast<unsigned char>(colour >> 16));
        bytes.push_back(static_cast<unsigned char>(colour >> 8));
        bytes.push_back(static_cast<unsigned char>(colour));
    }
    return bytes;
}

Bytes VgaPalette(const std::vector<std::uint32_t>& colours) {
    Bytes palette = Join({Bytes{0x0C}, Triples(colours)});
    // One marker byte and 256 entries of three bytes; colours past the 256th are cut off.
    palette.resize(769, 0);
    return palette;
}

// Index 0 gives 0x0040FF and index 15 gives 0xF0401E. From 16 on the red part no longer fits in
// its byte.
std::uint32_t TestColour(int index) {
    return static_cast<std::uint32_t>(0x100000 * index + 0x4000 + 0xFF - 0x0F * index);
}

std::vector<std::uint32_t> TestColours(int count) {
    std::vector<std::uint32_t> colours;
    for (int i = 0; i < count; ++i)
        colours.push_back(TestColour(i));
    return colours;
}

Decoded Decode(const Bytes& file) {
    Decoded decoded;
    decoded.Ok = DecodePcx(file.data(), file.size(), decoded.Picture, decoded.Error);
    return decoded;
}

std::vector<std::uint32_t> Pixels(const PcxPicture& picture) {
    std::vector<std::uint32_t> pixels;
    for (size_t i = 0; i + 2 < picture.Rgb.size(); i += 3)
        pixels.push_back(std::uint32_t(picture.Rgb[i]) << 16 |
                         std::uint32_t(picture.Rgb[i + 1]) << 8 | picture.Rgb[i + 2]);
    return pixels;
}
