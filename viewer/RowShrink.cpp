/*
 * Resamples an RGB picture to another size by area averaging, one source row at a time, so the
 * source need not be held whole. Start works out once which source columns each result column
 * covers; after that, rows must come top to bottom. Each row is added by weight into a single row
 * of running column sums, and when the last source row touching a result row is in, those sums are
 * averaged across into the result and cleared. Take then hands over the result. ShrinkPicture
 * computes the same averages directly from a whole picture, pixel by pixel, with the same
 * whole-number weights and rounding.
 */
#include "viewer/RowShrink.h"

#include "viewer/NearestScale.h"

#include <algorithm>
#include <new>

// Along one direction, source pixel s spans [s * N, (s + 1) * N) and result
// pixel o spans [o * S, (o + 1) * S), for S source pixels and N result ones:
// every result pixel then covers S units, and the weights are whole numbers.
namespace {

using Units = std::uint64_t;

// Zero when the spans only touch or lie apart; the test before subtracting matters because the
// units are unsigned and would wrap.
Units Overlap(Units sourceStart, Units sourceEnd, Units resultStart, Units resultEnd) {
    const Units start = std::max(sourceStart, resultStart);
    const Units end = std::min(sourceEnd, resultEnd);
    return end > start ? end - start : 0;
}

// In blocks of a fixed size the compiler does many levels at a time.
void AddWeighted(std::uint32_t* __restrict sums, const unsigned char* __restrict levels,
                 size_t count, std::uint32_t weight) {
    constexpr size_t Block = 16;
    size_t k = 0;
    for (; k + Block <= count; k += Block)
        for (size_t j = 0; j < Block; ++j)
            sums[k + j] += weight * levels[k + j];
    // The remainder after the blocks: 20 levels make one block of 16 and four single steps.
    for (; k < count; ++k)
        sums[k] += weight * levels[k];
}

// Rounds to the nearest level.
unsigned char Mean(Units sum, Units total) {
    // Adding half the total first rounds halves up: a sum of 5 over 2 gives (5 + 1) / 2 = 3. As a
    // sum is at most 255 times the total, the result fits a byte.
    return static_cast<unsigned char>((sum + total / 2) / total);
}

} // namespace

// The two directions are decided apart: a width of 1000 for a target of 640 becomes 640, while a
// height of 200 for a target of 480 becomes 200 times factors.Down.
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
        // Shrinking 5 columns to 2, result column 0 spans units 0 to 5: source columns 0 and 1
        // give 2 units each and column 2 gives 1, so First is 0, Last is 2, and the weights at the
        // ends are 2 and 1.
        for (Units i = 0; i < width; ++i) {
            const Units start = i * sourceWidth, end = start + sourceWidth;
            Span span;
            span.First = static_cast<std::uint32_t>(start / width);
            span.Last = static_cast<std::uint32_t>((end - 1) / width);
            span.WholeFrom = span.First + 1;
            // With a single source column, or two adjacent ones, this leaves the range of whole
            // columns empty.
            span.WholeTo = std::max(span.Last, span.WholeFrom);
            span.FirstWeight = static_cast<std::uint32_t>(
                Overlap(span.First * width, (span.First + 1) * width, start, end));
            // A lone column already has its full share in FirstWeight; a second weight would count
            // it twice.
            span.LastWeight = span.Last == span.First
                                  ? 0
                                  : static_cast<std::uint32_t>(Overlap(
                                        span.Last * width, (span.Last + 1) * width, start, end));
            Spans.push_back(span);
        }
        Down.assign(sourceWidth * 3, 0);
        Picture.Rgb.assign(width * static_cast<size_t>(size.Height) * 3, 0);
    } catch (const std::bad_alloc&) {
        *this = RowShrinker();
        return false;
    }
    Picture.Width = size.Width;
    Picture.Height = size.Height;
    return true;
}

// Rows past the source height are ignored, as they would make EmitRow write beyond the picture.
void RowShrinker::AddRow(const unsigned char* rgb) {
    if (RowsIn < Source.Height)
        AddDown(rgb);
}

void RowShrinker::AddBlackRows() {
    while (RowsIn < Source.Height)
        AddDown(nullptr);
}

// A row is summed down whole, as one long run of levels, before any
// shrinking across: that is done once for each output row, not each source row.
void RowShrinker::AddDown(const unsigned char* rgb) {
    const Units sourceHeight = static_cast<Units>(Source.Height);
    const Units height = static_cast<Units>(Size.Height);
    const Units start = static_cast<Units>(RowsIn++) * height, end = start + height;
    // One source row can end one result row and begin the next. For 5 rows to 2, source row 2
    // spans units 4 to 6: one unit completes result row 0, which is emitted, and the other starts
    // result row 1.
    for (Units o = start / sourceHeight; o * sourceHeight < end; ++o) {
        const std::uint32_t weight = static_cast<std::uint32_t>(
            Overlap(start, end, o * sourceHeight, (o + 1) * sourceHeight));
        // A null row is black: it adds nothing to the sums but still moves the position on and
        // completes result rows.
        if (rgb)
            AddWeighted(Down.data(), rgb, Down.size(), weight);
        if ((o + 1) * sourceHeight <= end)
            EmitRow();
    }
}

// Each output pixel is its two end pixels by their shares and the whole ones
// between them summed first: one multiplication for most of a wide area.
void RowShrinker::EmitRow() {
    // The weights down add up to the source height and those across to the source width, so their
    // product is the divisor whatever the result size.
    const Units total = static_cast<Units>(Source.Width) * static_cast<Units>(Source.Height);
    unsigned char* out = Picture.Rgb.data() + static_cast<size_t>(RowsOut++) * Size.Width * 3;
    const std::uint32_t* down = Down.data();
    const Units wholeWeight = static_cast<Units>(Size.Width);
    for (const Span& span : Spans) {
        const std::uint32_t* first = down + 3 * static_cast<size_t>(span.First);
        const std::uint32_t* last = down + 3 * static_cast<size_t>(span.Last);
        const std::uint32_t* whole = down + 3 * static_cast<size_t>(span.WholeFrom);
        const std::uint32_t* wholeEnd = down + 3 * static_cast<size_t>(span.WholeTo);
        Units sums[3] = {0, 0, 0};
        for (; whole < wholeEnd; whole += 3)
            for (int c = 0; c < 3; ++c)
                sums[c] += whole[c];
        for (int c = 0; c < 3; ++c) {
            const Units sum = Units(span.FirstWeight) * first[c] +
                              Units(span.LastWeight) * last[c] + wholeWeight * sums[c];
            out[c] = Mean(sum, total);
        }
        out += 3;
    }
    // AddDown may go on with the same source row for the next result row, which has to start from
    // zero.
    std::fill(Down.begin(), Down.end(), 0);
}

// Result rows not emitted yet stay black, from the zero fill in Start. The reset means another
// picture needs a new Start.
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
