// Area averaging: the mean of what each pixel covers, exact in whole
// numbers, the same fed a row at a time as given the whole picture; whole
// enlargements repeat pixels.
#include "viewer/RowShrink.h"
#include "viewer/NearestScale.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace {

// Levels are given row by row, one for each pixel, and each is stored three times, as red, green
// and blue.
PcxPicture Grey(int width, int height, const std::vector<int>& levels) {
    PcxPicture picture;
    picture.Width = width;
    picture.Height = height;
    for (int level : levels)
        picture.Rgb.insert(picture.Rgb.end(), 3, static_cast<unsigned char>(level));
    return picture;
}

// Reads the red of each pixel, which is enough for pictures made by Grey.
std::vector<int> Levels(const PcxPicture& picture) {
    std::vector<int> levels;
    for (size_t i = 0; i < picture.Rgb.size(); i += 3)
        levels.push_back(picture.Rgb[i]);
    return levels;
}

// Every channel gets its own random byte, so mixed-up channels or pixels show in a comparison. A
// fixed seed gives the same picture each time.
PcxPicture Noise(int width, int height, std::uint32_t seed) {
    PcxPicture picture;
    picture.Width = width;
    picture.Height = height;
    for (size_t i = 0; i < static_cast<size_t>(width) * height * 3; ++i) {
        seed = seed * 1664525u + 1013904223u;
        picture.Rgb.push_back(static_cast<unsigned char>(seed >> 24));
    }
    return picture;
}

// The picture through RowShrinker, its first rowsGiven rows only.
PcxPicture ShrunkByRows(const PcxPicture& picture, PixelSize size, int rowsGiven) {
    RowShrinker shrinker;
    EXPECT_TRUE(shrinker.Start({picture.Width, picture.Height}, size));
    const size_t rowBytes = static_cast<size_t>(picture.Width) * 3;
    for (int y = 0; y < rowsGiven; ++y)
        shrinker.AddRow(picture.Rgb.data() + rowBytes * y);
    // Called even when all rows were given, so it must also cope with none left to fill.
    shrinker.AddBlackRows();
    return shrinker.Take();
}

TEST(RowShrink, EachPixelIsTheRoundedMeanOfTheAreaItCovers) {
    // Three pixels into two give each result one and a half: (0 + 30/2) / 1.5 = 10 and (30/2 + 90)
    // / 1.5 = 70. Halving gives (200 + 255) / 2 = 227.5, rounded up to 228, while a mean of 0.25
    // falls to 0. For "both ways" the left half is (0 + 15 + 60 + 45) / 3 = 40.
    const struct {
        const char* Name;
        PcxPicture Source;
        PixelSize Size;
        std::vector<int> Expected;
    } cases[] = {
        {"halved across", Grey(4, 1, {0, 100, 200, 255}), {2, 1}, {50, 228}},
        // Three pixels into two: the middle one is split between them.
        {"three into two", Grey(3, 1, {0, 30, 90}), {2, 1}, {10, 70}},
        {"three into two, down", Grey(1, 3, {0, 30, 90}), {1, 2}, {10, 70}},
        {"to one pixel", Grey(2, 2, {0, 0, 0, 1}), {1, 1}, {0}},
        {"a half rounds up", Grey(2, 1, {0, 1}), {1, 1}, {1}},
        {"both ways", Grey(3, 2, {0, 30, 90, 60, 90, 150}), {2, 1}, {40, 100}},
        {"repeated", Grey(2, 1, {7, 9}), {4, 2}, {7, 7, 9, 9, 7, 7, 9, 9}},
        {"the same size", Grey(2, 1, {7, 9}), {2, 1}, {7, 9}},
    };
    for (const auto& test : cases) {
        EXPECT_EQ(Levels(ShrinkPicture(test.Source, test.Size)), test.Expected) << test.Name;
        EXPECT_EQ(Levels(ShrunkByRows(test.Source, test.Size, test.Source.Height)), test.Expected)
            << test.Name;
    }
}

TEST(RowShrink, RowByRowGivesTheWholePictureShrunk) {
    // 300x7 to 40x21 shrinks across while it grows three times down, so each direction must work
    // on its own. In 7x7 to 6x6 nearly every source pixel is split between results.
    const struct {
        PixelSize Source, Size;
    } cases[] = {
        {{640, 480}, {160, 120}}, {{641, 479}, {160, 120}}, {{997, 13}, {101, 7}},
        {{5, 3}, {15, 12}},       {{300, 7}, {40, 21}},     {{1, 500}, {1, 37}},
        {{123, 1}, {17, 1}},      {{64, 64}, {64, 64}},     {{7, 7}, {6, 6}},
    };
    for (const auto& test : cases) {
        const PcxPicture source = Noise(test.Source.Width, test.Source.Height, 99);
        const PcxPicture whole = ShrinkPicture(source, test.Size);
        EXPECT_EQ(ShrunkByRows(source, test.Size, source.Height).Rgb, whole.Rgb)
            << test.Source.Width << "x" << test.Source.Height;
        // Rows that never came are black, as in the whole picture.
        PcxPicture cut = source;
        // For the source one row high this gives 0, so that picture is black from the start.
        const int given = source.Height / 3;
        // Blackens everything from row given on, three bytes to a pixel, to match what
        // AddBlackRows stands for.
        std::fill(cut.Rgb.begin() + static_cast<long>(given) * source.Width * 3, cut.Rgb.end(), 0);
        EXPECT_EQ(ShrunkByRows(source, test.Size, given).Rgb, ShrinkPicture(cut, test.Size).Rgb)
            << test.Source.Width << "x" << test.Source.Height << " cut short";
    }
}

TEST(RowShrink, WholeEnlargementsRepeatPixels) {
    const PcxPicture source = Noise(7, 5, 3);
    // Three across and four down: 7 * 3 = 21 and 5 * 4 = 20, the size asked of the shrinker.
    const ScaleFactors factors = {3, 4};
    EXPECT_EQ(ShrunkByRows(source, {21, 20}, source.Height).Rgb, ScaleNearest(source, factors).Rgb);
}

TEST(RowShrink, LargerDirectionsShrinkToTheTargetAndSmallerOnesGrowByWholeFactors) {
    // Each direction is sized by itself. For 100x30 the whole factors are 960 / 100 = 9 and 320 /
    // 30 = 10, giving 900x300; 2000x10 shrinks across to 960 and grows 32 times down to 320. A
    // target with no width gives an empty size in both directions, though its height alone would
    // allow 320.
    const struct {
        int Width, Height;
        PixelSize Target, Expected;
    } cases[] = {
        {4000, 3000, {960, 320}, {960, 320}},
        {320, 200, {640, 480}, {640, 400}},
        {100, 30, {960, 320}, {900, 300}},
        {2000, 10, {960, 320}, {960, 320}},
        {10, 2000, {960, 320}, {960, 320}},
        {960, 320, {960, 320}, {960, 320}},
        {1, 1, {0, 320}, {0, 0}},
    };
    for (const auto& test : cases) {
        const PixelSize size = ShrunkSize(test.Width, test.Height, test.Target);
        EXPECT_EQ(size.Width, test.Expected.Width) << test.Width << "x" << test.Height;
        EXPECT_EQ(size.Height, test.Expected.Height) << test.Width << "x" << test.Height;
    }
}

} // namespace
