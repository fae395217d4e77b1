#include "viewer/RowShrink.h"

#include "viewer/NearestScale.h"

#include <algorithm>
#include <new>

// Along one direction, source pixel s spans [s * N, (s + 1) * N) and result
// pixel o spans [o * S, (o + 1) * S), for S source pixels and N result ones:
// every result pixel then covers S units, and the weights are whole numbers.
namespace {

using Units = std::uint64_t;

Units Overlap(Units sourceStart, Units sourceEnd, Units resultStart, Units resultEnd) {
    const Units start = std::max(sourceStart, resultStart);
    const Units end = std::min(sourceEnd, resultEnd);
    return end > start ? end - start : 0;
}

// Rounds to the nearest level.
unsigned char Mean(Units sum, Units total) {
    return static_cast<unsigned char>((sum + total / 2) / total);
}

} // namespace

PixelSize ShrunkSize(int width, int height, PixelSize target) {
    if (width <= 0 || height <= 0 || target.Width <= 0 || target.Height <= 0)
        return PixelSize();
    const ScaleFactors factors = WholeScaleFactors(width, height, target.Width, target.Height);
    PixelSize size;
    size.Width = width > target.Width ? target.Width : width * factors.Across;
    size.Height = height > target.Height ? target.Height : height * factors.Down;
    return size;
}

bool RowShrinker::Start(PixelSize source, PixelSize size) {
    *this = RowShrinker();
    if (source.Width <= 0 || source.Height <= 0 || size.Width <= 0 || size.Height <= 0)
        return false;
    Source = source;
    Size = size;
    const Units sourceWidth = static_cast<Units>(source.Width);
    const Units width = static_cast<Units>(size.Width);
    try {
        Spans.reserve(width);
        for (Units i = 0; i < width; ++i) {
            const Units start = i * sourceWidth, end = start + sourceWidth;
            Span span;
            span.First = static_cast<std::uint32_t>(start / width);
            span.Last = static_cast<std::uint32_t>((end - 1) / width);
            span.Whole = static_cast<std::uint32_t>(width);
            span.WholeFrom = span.First + 1;
            span.WholeTo = std::max(span.Last, span.WholeFrom);
            span.FirstWeight = static_cast<std::uint32_t>(
                Overlap(span.First * width, (span.First + 1) * width, start, end));
            span.LastWeight = span.Last == span.First
                                  ? 0
                                  : static_cast<std::uint32_t>(Overlap(
                                        span.Last * width, (span.Last + 1) * width, start, end));
            Spans.push_back(span);
        }
        Across.assign(width * 3, 0);
        Sum.assign(width * 3, 0);
        Picture.Rgb.assign(width * static_cast<size_t>(size.Height) * 3, 0);
    } catch (const std::bad_alloc&) {
        *this = RowShrinker();
        return false;
    }
    Picture.Width = size.Width;
    Picture.Height = size.Height;
    return true;
}

// Each output pixel is its two end pixels by their shares and the whole ones
// between them summed first: one multiplication for most of a wide area.
void RowShrinker::AddRow(const unsigned char* rgb) {
    if (RowsIn >= Source.Height)
        return;
    std::uint32_t* across = Across.data();
    for (const Span& span : Spans) {
        const unsigned char* first = rgb + 3 * static_cast<size_t>(span.First);
        const unsigned char* last = rgb + 3 * static_cast<size_t>(span.Last);
        const unsigned char* whole = rgb + 3 * static_cast<size_t>(span.WholeFrom);
        const unsigned char* wholeEnd = rgb + 3 * static_cast<size_t>(span.WholeTo);
        std::uint32_t red = 0, green = 0, blue = 0;
        for (; whole < wholeEnd; whole += 3) {
            red += whole[0];
            green += whole[1];
            blue += whole[2];
        }
        across[0] = span.FirstWeight * first[0] + span.LastWeight * last[0] + span.Whole * red;
        across[1] = span.FirstWeight * first[1] + span.LastWeight * last[1] + span.Whole * green;
        across[2] = span.FirstWeight * first[2] + span.LastWeight * last[2] + span.Whole * blue;
        across += 3;
    }
    AddShrunkRow();
}

void RowShrinker::AddBlackRows() {
    std::fill(Across.begin(), Across.end(), 0);
    while (RowsIn < Source.Height)
        AddShrunkRow();
}

void RowShrinker::AddShrunkRow() {
    const Units sourceHeight = static_cast<Units>(Source.Height);
    const Units height = static_cast<Units>(Size.Height);
    const Units start = static_cast<Units>(RowsIn++) * height, end = start + height;
    for (Units o = start / sourceHeight; o * sourceHeight < end; ++o) {
        const Units weight = Overlap(start, end, o * sourceHeight, (o + 1) * sourceHeight);
        for (size_t k = 0; k < Sum.size(); ++k)
            Sum[k] += weight * Across[k];
        if ((o + 1) * sourceHeight <= end)
            EmitRow();
    }
}

void RowShrinker::EmitRow() {
    const Units total = static_cast<Units>(Source.Width) * static_cast<Units>(Source.Height);
    unsigned char* out = Picture.Rgb.data() + static_cast<size_t>(RowsOut++) * Sum.size();
    for (size_t k = 0; k < Sum.size(); ++k) {
        out[k] = Mean(Sum[k], total);
        Sum[k] = 0;
    }
}

PcxPicture RowShrinker::Take() {
    PcxPicture picture = std::move(Picture);
    *this = RowShrinker();
    return picture;
}

PcxPicture ShrinkPicture(const PcxPicture& picture, PixelSize size) {
    PcxPicture shrunk;
    const Units sourceWidth = static_cast<Units>(picture.Width);
    const Units sourceHeight = static_cast<Units>(picture.Height);
    const Units width = static_cast<Units>(size.Width), height = static_cast<Units>(size.Height);
    if (sourceWidth == 0 || sourceHeight == 0 || width == 0 || height == 0 ||
        picture.Rgb.size() != sourceWidth * sourceHeight * 3)
        return shrunk;
    shrunk.Width = size.Width;
    shrunk.Height = size.Height;
    shrunk.Warning = picture.Warning;
    for (Units o = 0; o < height; ++o) {
        for (Units i = 0; i < width; ++i) {
            Units sums[3] = {0, 0, 0};
            const Units top = o * sourceHeight, bottom = top + sourceHeight;
            const Units left = i * sourceWidth, right = left + sourceWidth;
            for (Units y = top / height; y * height < bottom; ++y) {
                const Units down = Overlap(y * height, (y + 1) * height, top, bottom);
                for (Units x = left / width; x * width < right; ++x) {
                    const Units weight = down * Overlap(x * width, (x + 1) * width, left, right);
                    for (int c = 0; c < 3; ++c)
                        sums[c] += weight * picture.Rgb[(y * sourceWidth + x) * 3 + c];
                }
            }
            for (Units sum : sums)
                shrunk.Rgb.push_back(Mean(sum, sourceWidth * sourceHeight));
        }
    }
    return shrunk;
}
