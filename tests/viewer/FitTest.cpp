/*
 * Tests how a picture is sized for the terminal. DisplayAspect gives the shape a picture should
 * have on screen, FitPicture turns such a shape and the window into a centred rectangle of cells,
 * and WholeScaleFactors and ScaleNearest enlarge small pictures by repeating pixels. The expected
 * values are exact numbers, so a change in rounding fails here.
 */
#include "viewer/Fit.h"
#include "viewer/NearestScale.h"

#include <gtest/gtest.h>

namespace {

// With square pixels 320x200, 640x200 and 640x350 would be 1.6, 3.2 and about 1.83 wide to high,
// yet they count as 4:3. Near misses do not: 321x200 and the upright 200x320 keep their own ratio.
TEST(ViewerFit, ClassicScreenModesLookFourByThree) {
    EXPECT_DOUBLE_EQ(DisplayAspect(320, 200), 4.0 / 3.0);
    EXPECT_DOUBLE_EQ(DisplayAspect(640, 200), 4.0 / 3.0);
    EXPECT_DOUBLE_EQ(DisplayAspect(640, 350), 4.0 / 3.0);
    EXPECT_DOUBLE_EQ(DisplayAspect(640, 480), 4.0 / 3.0);
    EXPECT_DOUBLE_EQ(DisplayAspect(320, 240), 4.0 / 3.0);
    EXPECT_DOUBLE_EQ(DisplayAspect(100, 100), 1.0);
    EXPECT_DOUBLE_EQ(DisplayAspect(321, 200), 321.0 / 200.0);
    EXPECT_DOUBLE_EQ(DisplayAspect(200, 320), 200.0 / 320.0);
}

TEST(ViewerFit, FillsWidthOrHeightKeepingTheShapeAndCentres) {
    const struct {
        int Width, Height;
        WindowGeometry Window;
        // Left, Top, Cols, Rows. For 320x200 in 80x25, 25 rows of double height are 50 units, 50 *
        // 4/3 is 66.7, so 67 columns, and (80 - 67) / 2 is cut to 6. 1000x10 would fill 0.4 of a
        // row and still gets 1.
        CellArea Expected;
    } cases[] = {
        // Cells twice as high as wide when the terminal does not say.
        {320, 200, {80, 25, 0, 0}, {6, 0, 67, 25}},
        {640, 350, {80, 25, 0, 0}, {6, 0, 67, 25}},
        {100, 100, {80, 25, 0, 0}, {15, 0, 50, 25}},
        {100, 100, {40, 50, 0, 0}, {0, 15, 40, 20}},
        {1000, 10, {80, 25, 0, 0}, {0, 12, 80, 1}},
        {10, 1000, {80, 25, 0, 0}, {39, 0, 1, 25}},
        {2, 2, {80, 24, 0, 0}, {16, 0, 48, 24}},
        // Real cell sizes: 10x20 behaves as the default, 8x8 cells are square.
        {320, 200, {80, 25, 10, 20}, {6, 0, 67, 25}},
        {100, 100, {80, 25, 8, 8}, {27, 0, 25, 25}},
        {640, 480, {100, 30, 9, 18}, {10, 0, 80, 30}},
    };
    for (const auto& test : cases) {
        const CellArea area = FitPicture(test.Width, test.Height, test.Window);
        EXPECT_EQ(area.Left, test.Expected.Left) << test.Width << "x" << test.Height;
        EXPECT_EQ(area.Top, test.Expected.Top) << test.Width << "x" << test.Height;
        EXPECT_EQ(area.Cols, test.Expected.Cols) << test.Width << "x" << test.Height;
        EXPECT_EQ(area.Rows, test.Expected.Rows) << test.Width << "x" << test.Height;
    }
}

TEST(ViewerFit, NothingToFitGivesAnEmptyArea) {
    EXPECT_EQ(FitPicture(0, 10, {80, 25, 0, 0}).Cols, 0);
    EXPECT_EQ(FitPicture(10, 10, {0, 25, 0, 0}).Cols, 0);
    EXPECT_EQ(FitPicture(10, 10, {80, 0, 0, 0}).Rows, 0);
}

TEST(ViewerScale, EnlargesByWholeFactorsWithinTheTarget) {
    EXPECT_EQ(WholeScaleFactors(2, 2, 32, 16).Across, 16);
    EXPECT_EQ(WholeScaleFactors(2, 2, 32, 16).Down, 8);
    // 536 / 320 is 1.675 and is cut to 1, so the result stays inside the target. A picture already
    // larger than the target gives 1 as well, never 0.
    EXPECT_EQ(WholeScaleFactors(320, 200, 536, 200).Across, 1);
    EXPECT_EQ(WholeScaleFactors(3000, 3000, 640, 400).Across, 1);
    // Never past the pixel cap, whatever the target says.
    const ScaleFactors capped = WholeScaleFactors(1, 1, 60000, 60000);
    EXPECT_EQ(capped.Across, 1);
    EXPECT_EQ(capped.Down, 1);
}

TEST(ViewerScale, RepeatsEachPixel) {
    PcxPicture picture;
    picture.Width = 2;
    picture.Height = 1;
    picture.Rgb = {1, 2, 3, 4, 5, 6};
    const PcxPicture scaled = ScaleNearest(picture, {2, 2});
    ASSERT_EQ(scaled.Width, 4);
    ASSERT_EQ(scaled.Height, 2);
    const std::vector<unsigned char> row = {1, 2, 3, 1, 2, 3, 4, 5, 6, 4, 5, 6};
    std::vector<unsigned char> expected = row;
    expected.insert(expected.end(), row.begin(), row.end());
    EXPECT_EQ(scaled.Rgb, expected);
}

} // namespace
