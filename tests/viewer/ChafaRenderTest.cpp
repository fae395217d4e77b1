#include "viewer/ChafaRender.h"

#include <gtest/gtest.h>

namespace {

struct Environment {
    explicit Environment(std::vector<std::string> entries) : Entries(std::move(entries)) {
        for (std::string& entry : Entries)
            Pointers.push_back(&entry[0]);
        Pointers.push_back(nullptr);
    }
    char** Get() { return Pointers.data(); }

    std::vector<std::string> Entries;
    std::vector<char*> Pointers;
};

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

TEST(ViewerChafa, TakesTheBestModeTheTerminalAnnounces) {
    const struct {
        std::vector<std::string> Entries;
        ChafaPixelMode Pixels;
        ChafaCanvasMode Colours;
    } cases[] = {
        {{"TERM=xterm-256color"}, CHAFA_PIXEL_MODE_SYMBOLS, CHAFA_CANVAS_MODE_TRUECOLOR},
        {{"TERM=xterm"}, CHAFA_PIXEL_MODE_SYMBOLS, CHAFA_CANVAS_MODE_INDEXED_240},
        {{"TERM=linux"}, CHAFA_PIXEL_MODE_SYMBOLS, CHAFA_CANVAS_MODE_INDEXED_16},
        {{"TERM=xterm-kitty"}, CHAFA_PIXEL_MODE_KITTY, CHAFA_CANVAS_MODE_TRUECOLOR},
        {{"TERM=mlterm"}, CHAFA_PIXEL_MODE_SIXELS, CHAFA_CANVAS_MODE_INDEXED_240},
    };
    for (const auto& test : cases) {
        Environment environment(test.Entries);
        ChafaRenderer renderer(environment.Get());
        EXPECT_EQ(renderer.PixelMode(), test.Pixels) << test.Entries[0];
        EXPECT_EQ(renderer.CanvasMode(), test.Colours) << test.Entries[0];
    }
}

TEST(ViewerChafa, PlacesEachRowOfSymbolsInTheArea) {
    Environment environment({"TERM=xterm-256color"});
    ChafaRenderer renderer(environment.Get());
    const std::string frame =
        renderer.Frame(Picture(16, 16, {{255, 0, 0}}), {2, 1, 4, 2}, {80, 25, 0, 0});
    EXPECT_EQ(frame.rfind(renderer.Clear(), 0), 0u) << "the window is cleared first";
    EXPECT_TRUE(Contains(frame, "\x1b[2;3H"));
    EXPECT_TRUE(Contains(frame, "\x1b[3;3H"));
    EXPECT_FALSE(Contains(frame, "\x1b[4;3H"));
    EXPECT_FALSE(Contains(frame, "\n"));
    EXPECT_TRUE(Contains(frame, "255;0;0"));
    EXPECT_EQ(frame.substr(frame.size() - 4), "\x1b[0m");
}

TEST(ViewerChafa, KeepsTheColoursOfAPictureAFewPixelsWide) {
    Environment environment({"TERM=xterm-256color"});
    ChafaRenderer renderer(environment.Get());
    const std::string frame =
        renderer.Frame(Picture(2, 1, {{255, 0, 0}, {0, 0, 255}}), {0, 0, 8, 2}, {80, 25, 0, 0});
    EXPECT_TRUE(Contains(frame, "255;0;0"));
    EXPECT_TRUE(Contains(frame, "0;0;255"));
    EXPECT_FALSE(Contains(frame, ";255;0m")) << "no green that the picture does not have";
}

TEST(ViewerChafa, DrawsPicturesOfEveryWidthUnsheared) {
    Environment environment({"TERM=xterm-256color"});
    ChafaRenderer renderer(environment.Get());
    for (int width : {80, 81, 82, 83}) {
        // Red on the left, blue on the right, the same in every row: so are its cells.
        const PcxPicture picture = Picture(width, 40, {{255, 0, 0}, {0, 0, 255}});
        const std::string frame = renderer.Frame(picture, {0, 0, 10, 5}, {80, 25, 0, 0});
        std::vector<std::string> rows;
        for (int row = 1; row <= 5; ++row) {
            const std::string move = "\x1b[" + std::to_string(row) + ";1H";
            const size_t start = frame.find(move);
            ASSERT_NE(start, std::string::npos) << width;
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
        for (const std::string& row : rows)
            EXPECT_EQ(row, rows[0]) << width << " pixels wide";
    }
}

TEST(ViewerChafa, SendsGraphicsFromTheAreaCorner) {
    Environment sixelEnvironment({"TERM=mlterm"});
    ChafaRenderer sixels(sixelEnvironment.Get());
    const std::string frame =
        sixels.Frame(Picture(32, 32, {{0, 255, 0}}), {5, 3, 4, 2}, {80, 25, 10, 20});
    const size_t corner = frame.find("\x1b[4;6H");
    ASSERT_NE(corner, std::string::npos);
    EXPECT_NE(frame.find("\x1bP", corner), std::string::npos) << "a sixel image follows";

    Environment kittyEnvironment({"TERM=xterm-kitty"});
    ChafaRenderer kitty(kittyEnvironment.Get());
    EXPECT_TRUE(Contains(kitty.Clear(), "\x1b_Ga=d")) << "kitty keeps pictures until told";
    EXPECT_TRUE(
        Contains(kitty.Frame(Picture(8, 8, {{0, 0, 0}}), {0, 0, 2, 1}, {80, 25, 0, 0}), "\x1b_G"));
}

} // namespace
