#include "viewer/pcx/PcxPixels.h"

#include <cstdint>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace {

// Spread.Bits[b] holds the eight bits of b one per byte, the leftmost pixel
// (bit 7) in the lowest byte; shifting it left by k puts them at bit k of each
// pixel's index, so planes merge with an OR per byte of eight pixels.
struct SpreadTable {
    std::uint64_t Bits[256];
};

constexpr SpreadTable MakeSpreadTable() {
    SpreadTable table{};
    for (int byte = 0; byte < 256; ++byte)
        for (int pixel = 0; pixel < 8; ++pixel)
            if (byte & (0x80 >> pixel))
                table.Bits[byte] |= std::uint64_t(1) << (8 * pixel);
    return table;
}

constexpr SpreadTable Spread = MakeSpreadTable();

template <int Planes>
void BitPlaneIndices(const unsigned char* line, size_t bytesPerLine, unsigned char* indices) {
    for (size_t column = 0; column < bytesPerLine; ++column) {
        std::uint64_t eight = 0;
        for (int plane = 0; plane < Planes; ++plane)
            eight |= Spread.Bits[line[plane * bytesPerLine + column]] << plane;
#if __BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__
        std::memcpy(indices, &eight, 8); // pixel k is byte k in memory
#else
        for (int pixel = 0; pixel < 8; ++pixel)
            indices[pixel] = static_cast<unsigned char>(eight >> (8 * pixel));
#endif
        indices += 8;
    }
}

void TwoBitIndices(const unsigned char* line, size_t bytesPerLine, unsigned char* indices) {
    for (size_t column = 0; column < bytesPerLine; ++column, indices += 4) {
        unsigned char byte = line[column];
        indices[0] = byte >> 6;
        indices[1] = (byte >> 4) & 3;
        indices[2] = (byte >> 2) & 3;
        indices[3] = byte & 3;
    }
}

void FourBitIndices(const unsigned char* line, size_t bytesPerLine, unsigned char* indices) {
    for (size_t column = 0; column < bytesPerLine; ++column, indices += 2) {
        indices[0] = line[column] >> 4;
        indices[1] = line[column] & 15;
    }
}

// Each pixel is one four-byte store whose fourth byte the next pixel
// overwrites; the last one is stored as three bytes.
void IndicesToRgbOneAtATime(const unsigned char* indices, int width, const PcxColourWords& colours,
                            unsigned char* rgb) {
    if (width <= 0)
        return;
    int x = 0;
    for (; x + 1 < width; ++x, rgb += 3)
        std::memcpy(rgb, colours[indices[x]].data(), 4);
    std::memcpy(rgb, colours[indices[x]].data(), 3);
}

#if __BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__
inline std::uint64_t ColourWord(const PcxColourWords& colours, unsigned char index) {
    std::uint32_t word;
    std::memcpy(&word, colours[index].data(), 4);
    return word;
}

// Eight pixels' 24 bytes joined into three eight-byte stores: half the
// stores of one per pixel, which is what bounds that loop.
int IndicesToRgbEightAtATime(const unsigned char* indices, int width, const PcxColourWords& colours,
                             unsigned char* rgb) {
    int x = 0;
    for (; x + 8 <= width; x += 8, rgb += 24) {
        const unsigned char* eight = indices + x;
        std::uint64_t c0 = ColourWord(colours, eight[0]), c1 = ColourWord(colours, eight[1]);
        std::uint64_t c2 = ColourWord(colours, eight[2]), c3 = ColourWord(colours, eight[3]);
        std::uint64_t c4 = ColourWord(colours, eight[4]), c5 = ColourWord(colours, eight[5]);
        std::uint64_t c6 = ColourWord(colours, eight[6]), c7 = ColourWord(colours, eight[7]);
        std::uint64_t first = c0 | c1 << 24 | c2 << 48;
        std::uint64_t second = c2 >> 16 | c3 << 8 | c4 << 32 | c5 << 56;
        std::uint64_t third = c5 >> 8 | c6 << 16 | c7 << 40;
        std::memcpy(rgb, &first, 8);
        std::memcpy(rgb + 8, &second, 8);
        std::memcpy(rgb + 16, &third, 8);
    }
    return x;
}
#endif

void IndicesToRgb(const unsigned char* indices, int width, const PcxColourWords& colours,
                  unsigned char* rgb) {
    int x = 0;
#if __BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__
    x = IndicesToRgbEightAtATime(indices, width, colours, rgb);
#endif
    IndicesToRgbOneAtATime(indices + x, width - x, colours, rgb + 3 * x);
}

#if defined(__SSE2__)
// Sixteen pixels at a time: the planes' bytes are interleaved into R G B 0
// words, then each four of them closed up to twelve bytes by moving pixel k
// down k bytes, and the four twelves joined into three stores.
int PlanesToRgbSixteenAtATime(const unsigned char* red, const unsigned char* green,
                              const unsigned char* blue, int width, unsigned char* rgb) {
    const __m128i zero = _mm_setzero_si128();
    const __m128i pixel0 = _mm_setr_epi32(0x00FFFFFF, 0, 0, 0);
    const __m128i pixel1 = _mm_setr_epi32(int(0xFF000000), 0x0000FFFF, 0, 0);
    const __m128i pixel2 = _mm_setr_epi32(0, int(0xFFFF0000), 0x000000FF, 0);
    const __m128i pixel3 = _mm_setr_epi32(0, 0, int(0xFFFFFF00), 0);
    auto closeUp = [&](__m128i words) {
        return _mm_or_si128(_mm_or_si128(_mm_and_si128(words, pixel0),
                                         _mm_and_si128(_mm_srli_si128(words, 1), pixel1)),
                            _mm_or_si128(_mm_and_si128(_mm_srli_si128(words, 2), pixel2),
                                         _mm_and_si128(_mm_srli_si128(words, 3), pixel3)));
    };
    int x = 0;
    for (; x + 16 <= width; x += 16, rgb += 48) {
        __m128i r = _mm_loadu_si128(reinterpret_cast<const __m128i*>(red + x));
        __m128i g = _mm_loadu_si128(reinterpret_cast<const __m128i*>(green + x));
        __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(blue + x));
        __m128i redGreenLow = _mm_unpacklo_epi8(r, g), redGreenHigh = _mm_unpackhi_epi8(r, g);
        __m128i blueLow = _mm_unpacklo_epi8(b, zero), blueHigh = _mm_unpackhi_epi8(b, zero);
        __m128i twelve0 = closeUp(_mm_unpacklo_epi16(redGreenLow, blueLow));
        __m128i twelve1 = closeUp(_mm_unpackhi_epi16(redGreenLow, blueLow));
        __m128i twelve2 = closeUp(_mm_unpacklo_epi16(redGreenHigh, blueHigh));
        __m128i twelve3 = closeUp(_mm_unpackhi_epi16(redGreenHigh, blueHigh));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(rgb),
                         _mm_or_si128(twelve0, _mm_slli_si128(twelve1, 12)));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(rgb + 16),
                         _mm_or_si128(_mm_srli_si128(twelve1, 4), _mm_slli_si128(twelve2, 8)));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(rgb + 32),
                         _mm_or_si128(_mm_srli_si128(twelve2, 8), _mm_slli_si128(twelve3, 4)));
    }
    return x;
}
#endif

void PlanesToRgb(const unsigned char* line, size_t bytesPerLine, int width, unsigned char* rgb) {
    const unsigned char* red = line;
    const unsigned char* green = line + bytesPerLine;
    const unsigned char* blue = line + 2 * bytesPerLine;
    int x = 0;
#if defined(__SSE2__)
    x = PlanesToRgbSixteenAtATime(red, green, blue, width, rgb);
    rgb += 3 * x;
#endif
    for (; x < width; ++x, rgb += 3) {
        rgb[0] = red[x];
        rgb[1] = green[x];
        rgb[2] = blue[x];
    }
}

// The fourth plane is alpha (255 opaque); the picture is shown over black.
void PlanesWithAlphaToRgb(const unsigned char* line, size_t bytesPerLine, int width,
                          unsigned char* rgb) {
    const unsigned char* red = line;
    const unsigned char* green = line + bytesPerLine;
    const unsigned char* blue = line + 2 * bytesPerLine;
    const unsigned char* alpha = line + 3 * bytesPerLine;
    for (int x = 0; x < width; ++x, rgb += 3) {
        unsigned a = alpha[x];
        rgb[0] = static_cast<unsigned char>((red[x] * a + 127) / 255);
        rgb[1] = static_cast<unsigned char>((green[x] * a + 127) / 255);
        rgb[2] = static_cast<unsigned char>((blue[x] * a + 127) / 255);
    }
}

} // namespace

void PrepareRowExpander(const PcxHeader& header, const PcxPalette& palette,
                        PcxRowExpander& expander) {
    expander.Layout = header.Layout;
    expander.Width = header.Width;
    expander.Planes = header.Planes;
    expander.BytesPerLine = static_cast<size_t>(header.BytesPerLine);
    for (size_t i = 0; i < expander.Colours.size(); ++i) {
        std::memcpy(expander.Colours[i].data(), palette.data() + 3 * i, 3);
        expander.Colours[i][3] = 0;
    }
    size_t pixelsPerByte = header.BitsPerPixel < 8 ? 8 / header.BitsPerPixel : 0;
    expander.Indices.assign(expander.BytesPerLine * pixelsPerByte, 0);
}

void ExpandScanLine(PcxRowExpander& expander, const unsigned char* line, unsigned char* rgb) {
    size_t bytesPerLine = expander.BytesPerLine;
    unsigned char* scratch = expander.Indices.data();
    const unsigned char* indices = scratch;
    switch (expander.Layout) {
    case PcxLayout::Mono:
        BitPlaneIndices<1>(line, bytesPerLine, scratch);
        break;
    case PcxLayout::Planar:
        if (expander.Planes == 2)
            BitPlaneIndices<2>(line, bytesPerLine, scratch);
        else if (expander.Planes == 3)
            BitPlaneIndices<3>(line, bytesPerLine, scratch);
        else
            BitPlaneIndices<4>(line, bytesPerLine, scratch);
        break;
    case PcxLayout::Cga:
        TwoBitIndices(line, bytesPerLine, scratch);
        break;
    case PcxLayout::Packed16:
        FourBitIndices(line, bytesPerLine, scratch);
        break;
    case PcxLayout::Indexed256:
        indices = line;
        break;
    case PcxLayout::Rgb:
        PlanesToRgb(line, bytesPerLine, expander.Width, rgb);
        return;
    case PcxLayout::Rgba:
        PlanesWithAlphaToRgb(line, bytesPerLine, expander.Width, rgb);
        return;
    }
    IndicesToRgb(indices, expander.Width, expander.Colours, rgb);
}
