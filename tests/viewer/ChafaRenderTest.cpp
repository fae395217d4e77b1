/*
 * Checks ChafaRenderer through the text of its frames: which escape sequences they hold, where,
 * and with which colours. Most tests build a small picture with Picture, draw it into an area of a
 * window and search the frame. An area is given as column, row, width and height in cells counted
 * from 0, while the cursor moves searched for count from 1 and name the row first. A window is
 * given as columns, rows and the pixel size of a cell, where 0 stands for an unknown size.
 */
#include "viewer/ChafaRender.h"

#include "tests/viewer/ViewerTestFiles.h"

#include <gtest/gtest.h>

namespace {

PcxPicture Picture(int width, int height,
                   const std::vector<std::array<unsigned char, 3>>& columns) {
    PcxPicture picture;
    picture.Width = width;
    picture.Height = height;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            for (unsigned char channel : columns[static_cast<size_t>(x) * columns.size() / width])
                picture.Rgb.push_back(channel);
    return picture;
}

bool Contains(const std::string& text, const std::string& part) {
    return text.find(part) != std::string::npos;
}

TEST(ViewerChafa, DrawsGraphicsInFullColourAndSymbolsInTheColoursChosen) {
    // The graphics kinds are paired with low colour depths on purpose: the canvas has to stay in
    // full colour there, and the depth counts just where symbols are drawn.
    const struct {
        GraphicsKind Graphics;
        ColourDepth Colours;
        ChafaPixelMode Pixels;
        ChafaCanvasMode Canvas;
    } cases[] = {
        {GraphicsKind::Kitty, ColourDepth::Sixteen, CHAFA_PIXEL_MODE_KITTY,
         CHAFA_CANVAS_MODE_TRUECOLOR},
        {GraphicsKind::Iterm2, ColourDepth::Eight, CHAFA_PIXEL_MODE_ITERM2,
         CHAFA_CANVAS_MODE_TRUECOLOR},
        {GraphicsKind::Sixel, ColourDepth::Palette256, CHAFA_PIXEL_MODE_SIXELS,
         CHAFA_CANVAS_MODE_TRUECOLOR},
        {GraphicsKind::None, ColourDepth::Full, CHAFA_PIXEL_MODE_SYMBOLS,
         CHAFA_CANVAS_MODE_TRUECOLOR},
        // Not the first 16: those are whatever the terminal's theme makes them.
        {GraphicsKind::None, ColourDepth::Palette256, CHAFA_PIXEL_MODE_SYMBOLS,
         CHAFA_CANVAS_MODE_INDEXED_240},
        {GraphicsKind::None, ColourDepth::Sixteen, CHAFA_PIXEL_MODE_SYMBOLS,
         CHAFA_CANVAS_MODE_INDEXED_16},
        {GraphicsKind::None, ColourDepth::Eight, CHAFA_PIXEL_MODE_SYMBOLS,
         CHAFA_CANVAS_MODE_INDEXED_8},
    };
    for (const auto& test : cases) {
        ChafaRenderer renderer(Mode(test.Graphics, test.Colours));
        EXPECT_EQ(renderer.PixelMode(), test.Pixels);
        EXPECT_EQ(renderer.CanvasMode(), test.Canvas);
    }
}

TEST(ViewerChafa, PlacesEachRowOfSymbolsInTheArea) {
    ChafaRenderer renderer(Mode(GraphicsKind::None));
    const std::string frame =
        renderer.Frame(Picture(16, 16, {{255, 0, 0}}), {2, 1, 4, 2}, {80, 25, 0, 0});
    // Searching backwards from position 0 can match at the very start alone, so this is a test for
    // a prefix.
    EXPECT_EQ(frame.rfind(renderer.Clear(), 0), 0u) << "the window is cleared first";
    // The area starts at column 2, row 1 and is 2 rows high, so its rows are placed at 2;3 and
    // 3;3. A move to 4;3 would be a row below the area.
    EXPECT_TRUE(Contains(frame, "\x1b[2;3H"));
    EXPECT_TRUE(Contains(frame, "\x1b[3;3H"));
    EXPECT_FALSE(Contains(frame, "\x1b[4;3H"));
    // A newline would carry the cursor out of the area, or scroll the window at its last row; rows
    // are placed by moves instead.
    EXPECT_FALSE(Contains(frame, "\n"));
    EXPECT_TRUE(Contains(frame, "255;0;0"));
    // The reset is four bytes long and has to come last, so that text written after the picture
    // does not take on its colours.
    EXPECT_EQ(frame.substr(frame.size() - 4), "\x1b[0m");
}

TEST(ViewerChafa, KeepsTheColoursOfAPictureAFewPixelsWide) {
    ChafaRenderer renderer(Mode(GraphicsKind::None));
    const std::string frame =
        renderer.Frame(Picture(2, 1, {{255, 0, 0}, {0, 0, 255}}), {0, 0, 8, 2}, {80, 25, 0, 0});
    EXPECT_TRUE(Contains(frame, "255;0;0"));
    EXPECT_TRUE(Contains(frame, "0;0;255"));
    // Looks for a colour that ends in full green and no blue. Neither the red nor the blue pixel
    // has any green, so it could come just from channels read at the wrong place when this tiny
    // picture is enlarged.
    EXPECT_FALSE(Contains(frame, ";255;0m")) << "no green that the picture does not have";
}

TEST(ViewerChafa, DrawsPicturesOfEveryWidthUnsheared) {
    ChafaRenderer renderer(Mode(GraphicsKind::None));
    // Rows of these pictures take 240, 243, 246 and 249 bytes, one for each remainder of a
    // division by 4. A renderer that took a padded row for an unpadded one, or the reverse, would
    // shift each row against the one above.
    for (int width : {80, 81, 82, 83}) {
        // Red on the left, blue on the right, the same in every row: so are its cells.
        const PcxPicture picture = Picture(width, 40, {{255, 0, 0}, {0, 0, 255}});
        const std::string frame = renderer.Frame(picture, {0, 0, 10, 5}, {80, 25, 0, 0});
        std::vector<std::string> rows;
        for (int row = 1; row <= 5; ++row) {
            const std::string move = "\x1b[" + std::to_string(row) + ";1H";
            const size_t start = frame.find(move);
            ASSERT_NE(start, std::string::npos) << width;
            // The row ends where the next one is placed. No move to row 6 is expected after the
            // fifth, and then the rest of the frame is taken.
            const size_t end = frame.find("\x1b[" + std::to_string(row + 1) + ";1H");
            rows.push_back(frame.substr(
                start + move.size(), end == std::string::npos ? end : end - start - move.size()));
        }
        // Colours are reset where a row starts or ends, differently for the first and last.
        const std::string reset = "\x1b[0m";
        for (std::string& row : rows) {
            while (row.compare(0, reset.size(), reset) == 0)
                row.erase(0, reset.size());
            while (row.size() >= reset.size() &&
                   row.compare(row.size() - reset.size(), reset.size(), reset) == 0)
                row.resize(row.size() - reset.size());
        }
        // As the picture is the same from top to bottom, the first row serves as the model. A
        // sheared picture would have its border between red and blue elsewhere in the rows below.
        for (const std::string& row : rows)
            EXPECT_EQ(row, rows[0]) << width << " pixels wide";
    }
}

TEST(ViewerChafa, SendsGraphicsFromTheAreaCorner) {
    ChafaRenderer sixels(Mode(GraphicsKind::Sixel));
    const std::string frame =
        sixels.Frame(Picture(32, 32, {{0, 255, 0}}), {5, 3, 4, 2}, {80, 25, 10, 20});
    // Column 5, row 3 counted from 0 is the move to 4;6. The image is searched for from there on,
    // which also proves the order: an image sent before the move would appear at the wrong place.
    const size_t corner = frame.find("\x1b[4;6H");
    ASSERT_NE(corner, std::string::npos);
    EXPECT_NE(frame.find("\x1bP", corner), std::string::npos) << "a sixel image follows";

    ChafaRenderer kitty(Mode(GraphicsKind::Kitty));
    EXPECT_TRUE(Contains(kitty.Clear(), "\x1b_Ga=d")) << "kitty keeps pictures until told";
    EXPECT_TRUE(
        Contains(kitty.Frame(Picture(8, 8, {{0, 0, 0}}), {0, 0, 2, 1}, {80, 25, 0, 0}), "\x1b_G"));
    ChafaRenderer iterm2(Mode(GraphicsKind::Iterm2));
    EXPECT_TRUE(Contains(iterm2.Frame(Picture(8, 8, {{0, 0, 0}}), {0, 0, 2, 1}, {80, 25, 0, 0}),
                         "\x1b]1337;File="));
}

// A smooth gradient needs a palette made for it: a fixed one (as a 240-colour
// canvas gives) leaves bands. The registers are the "#n;2;r;g;b" definitions.
TEST(ViewerChafa, GivesSixelPicturesAPaletteOfTheirOwn) {
    PcxPicture gradient;
    gradient.Width = 256;
    gradient.Height = 64;
    // Red rises and green falls by one per column, which gives 256 different pairs in a row. Blue
    // grows by 4 per row and ends at 63 * 4 = 252, still within a byte.
    for (int y = 0; y < gradient.Height; ++y)
        for (int x = 0; x < gradient.Width; ++x) {
            gradient.Rgb.push_back(static_cast<unsigned char>(x));
            gradient.Rgb.push_back(static_cast<unsigned char>(255 - x));
            gradient.Rgb.push_back(static_cast<unsigned char>(y * 4));
        }
    // The mode asks for 256 colours, as a terminal with sixels may report, to show that this limit
    // for symbols does not choose the picture's palette.
    ChafaRenderer sixels(Mode(GraphicsKind::Sixel, ColourDepth::Palette256));
    const std::string frame = sixels.Frame(gradient, {0, 0, 40, 10}, {80, 25, 10, 20});
    // More than the 240 colours a fixed canvas could supply, so reaching 250 needs a palette made
    // from the picture.
    EXPECT_GE(SixelRegisters(frame), 250u);
}

TEST(ViewerChafa, TakesTheAnsweredCellSizeWhereTheWindowGivesNone) {
    OutputMode mode = Mode(GraphicsKind::Kitty);
    mode.CellWidth = 7;
    mode.CellHeight = 15;
    ChafaRenderer renderer(mode);
    // The cell size is left at 0, so CompleteWindow has to fill in the 7 and 15 from the mode. The
    // window below brings 9 and 18 of its own and must keep them.
    WindowGeometry unknown{80, 25, 0, 0};
    renderer.CompleteWindow(unknown);
    EXPECT_EQ(unknown.CellWidth, 7);
    EXPECT_EQ(unknown.CellHeight, 15);
    WindowGeometry known{80, 25, 9, 18};
    renderer.CompleteWindow(known);
    EXPECT_EQ(known.CellWidth, 9) << "the window's own size goes first";
    // The picture is sent as large as 4x2 cells of 7x15 pixels are.
    EXPECT_TRUE(
        Contains(renderer.Frame(Picture(8, 8, {{0, 0, 0}}), {0, 0, 4, 2}, unknown), "s=28,v=30"));
}

} // namespace
