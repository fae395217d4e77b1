// libchafa's symbol sets and work factor weighed against the picture they
// draw: for each setting, the time to draw one frame of 24-bit colour symbols
// and the mean colour error of the drawn cells against the picture they were
// drawn from (the shrunk picture the show hands to libchafa).
//   bench_chafa_settings PICTURE.PCX COLSxROWS
// The sets are those made of block elements, whose shapes are known exactly
// on the 8x8 pixels libchafa matches a cell against.
#include "viewer/ChafaRender.h"
#include "viewer/PictureStream.h"
#include "viewer/RowShrink.h"
#include "viewer/ShowFrame.h"

#include <algorithm>
#include <chafa.h>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

// Weigh's error loop reads cols * 8 by rows * 8 pixels, so the picture it judges against must be
// that large: 80x24 cells need 640x192.
constexpr int CellPixels = 8;
// Odd, so the median is a measured time: index 50 has 50 times on either side of it.
constexpr int Rounds = 101;

char TermSetting[] = "TERM=xterm-256color";
char ColourSetting[] = "COLORTERM=truecolor";
// Laid out like environ and ended by nullptr. With this fixed list the detected terminal does not
// depend on the one the benchmark runs in.
char* SymbolsTerminal[] = {TermSetting, ColourSetting, nullptr};

OutputMode SymbolsInFullColour() {
    OutputMode mode;
    mode.Graphics = GraphicsKind::None;
    mode.Colours = ColourDepth::Full;
    return mode;
}

// Whether pixel x, y (0 to 7, from the top left) of the symbol is drawn in
// the foreground colour.
bool Covers(gunichar symbol, int x, int y) {
    const bool up = y < 4, left = x < 4;
    switch (symbol) {
    case 0x2580:
        return up;
    case 0x2590:
        return !left;
    case 0x258C:
        return left;
    case 0x2588:
        return true;
    case 0x2594:
        return y < 1;
    case 0x2595:
        return x >= 7;
    case 0x2596:
        return !up && left;
    case 0x2597:
        return !up && !left;
    case 0x2598:
        return up && left;
    case 0x259D:
        return up && !left;
    case 0x2599:
        return !(up && !left);
    case 0x259A:
        // Equal means both true or both false: the top left and bottom right quarters.
        return up == left;
    case 0x259B:
        return !(!up && !left);
    case 0x259C:
        return !(!up && left);
    case 0x259E:
        return up != left;
    case 0x259F:
        return !(up && left);
    default:
        break;
    }
    // The distance from 0x2580 is the number of rows filled from the bottom: 0x2583 gives 3, so y
    // >= 5 covers rows 5, 6 and 7.
    if (symbol >= 0x2581 && symbol <= 0x2587) // lower eighths
        return y >= CellPixels - static_cast<int>(symbol - 0x2580);
    // Here the code points run from wide to narrow: 0x2589 gives x < 7, and 0x258F gives x < 1,
    // the leftmost column alone.
    if (symbol >= 0x2589 && symbol <= 0x258F) // left eighths, seven down to one
        return x < CellPixels - static_cast<int>(symbol - 0x2588);
    return false; // a space: all background
}

struct Setting {
    const char* Name;
    ChafaSymbolTags Tags;
};

struct Measure {
    double Milliseconds = 0;
    // Mean absolute difference per colour level: 0 for a perfect match, 255 at the worst.
    double Error = 0;
    int Unknown = 0; // cells drawn with a symbol outside the block elements
};

// drawn is what libchafa is given; the error is against picture, the size
// of the cells' pixels.
Measure Weigh(const PcxPicture& drawn, const PcxPicture& picture, int cols, int rows,
              const Setting& setting, float workFactor, ChafaTermInfo* info) {
    ChafaCanvasConfig* config = chafa_canvas_config_new();
    chafa_canvas_config_set_geometry(config, cols, rows);
    chafa_canvas_config_set_canvas_mode(config, CHAFA_CANVAS_MODE_TRUECOLOR);
    chafa_canvas_config_set_pixel_mode(config, CHAFA_PIXEL_MODE_SYMBOLS);
    chafa_canvas_config_set_work_factor(config, workFactor);
    ChafaSymbolMap* symbols = chafa_symbol_map_new();
    chafa_symbol_map_add_by_tags(symbols, setting.Tags);
    chafa_canvas_config_set_symbol_map(config, symbols);

    std::vector<double> times;
    ChafaCanvas* canvas = nullptr;
    for (int round = 0; round < Rounds; ++round) {
        // The previous round's canvas is released before the clock starts, so freeing it is not
        // timed. The last round's canvas is kept, since the error is read from its cells.
        if (canvas)
            chafa_canvas_unref(canvas);
        const auto start = std::chrono::steady_clock::now();
        // A new canvas each round, so setting it up counts towards the frame's time.
        canvas = chafa_canvas_new(config);
        chafa_canvas_draw_all_pixels(canvas, CHAFA_PIXEL_RGB8, drawn.Rgb.data(), drawn.Width,
                                     drawn.Height, drawn.Width * 3);
        // Building the text with its escape sequences is part of drawing a frame, so it is timed
        // too. TRUE frees the characters along with the GString.
        GString* printed = chafa_canvas_print(canvas, info);
        g_string_free(printed, TRUE);
        times.push_back(
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
                .count());
    }
    std::sort(times.begin(), times.end());
    Measure measure;
    // The middle of the sorted times, which a few rounds slowed by other work on the machine
    // hardly move.
    measure.Milliseconds = times[times.size() / 2];

    double error = 0;
    for (int row = 0; row < rows; ++row) {
        for (int col = 0; col < cols; ++col) {
            const gunichar symbol = chafa_canvas_get_char_at(canvas, col, row);
            gint fg = 0, bg = 0;
            chafa_canvas_get_colors_at(canvas, col, row, &fg, &bg);
            // Such a cell is still scored, but Covers returns false for it, so it counts as all
            // background. The error is only exact when this count stays 0.
            if (symbol != ' ' && (symbol < 0x2580 || symbol > 0x259F))
                ++measure.Unknown;
            for (int y = 0; y < CellPixels; ++y) {
                for (int x = 0; x < CellPixels; ++x) {
                    const gint colour = Covers(symbol, x, y) ? fg : bg;
                    // Whole pixel rows above, then pixels to the left, three bytes each. With a
                    // picture 640 wide, row 1, col 2, x 3, y 0 gives (8 * 640 + 19) * 3 = 15417.
                    const size_t at = (static_cast<size_t>(row * CellPixels + y) * picture.Width +
                                       static_cast<size_t>(col * CellPixels + x)) *
                                      3;
                    for (int c = 0; c < 3; ++c) {
                        // A negative colour is libchafa's transparent and counts as black. Others
                        // are packed as RGB, so 0x102030 yields 0x10, 0x20 and 0x30 for c = 0, 1
                        // and 2.
                        const int level = colour < 0 ? 0 : (colour >> (16 - 8 * c)) & 0xFF;
                        error += std::abs(level - picture.Rgb[at + c]);
                    }
                }
            }
        }
    }
    // Rgb holds three levels per pixel, so this is the mean per level, not per pixel.
    measure.Error = error / (static_cast<double>(picture.Rgb.size()));
    chafa_canvas_unref(canvas);
    chafa_symbol_map_unref(symbols);
    chafa_canvas_config_unref(config);
    return measure;
}

} // namespace

int main(int argc, char** argv) {
    WindowGeometry window;
    if (argc != 3 || std::sscanf(argv[2], "%dx%d", &window.Cols, &window.Rows) != 2 ||
        window.Cols < 1 || window.Rows < 1 || window.Cols > 1000 || window.Rows > 1000) {
        std::fprintf(stderr, "usage: bench_chafa_settings PICTURE.PCX COLSxROWS\n");
        return 2;
    }
    ChafaRenderer renderer(SymbolsInFullColour());
    PictureStream reader;
    std::string error;
    if (!OpenPictureStream({argv[1], argv[1]}, reader, error) || reader.MultiPage) {
        std::fprintf(stderr, "%s: %s\n", argv[1], reader.MultiPage ? "a DCX file" : error.c_str());
        return 1;
    }
    const PcxHeader& header = reader.Decoder.Header;
    const CellArea area = ShowArea(renderer, header.Width, header.Height, window);
    const PixelSize target = renderer.DrawnPixels(area, window);
    PcxPicture shrunk;
    // Weigh indexes the shrunk picture by the cells' pixels, so any size other than target is
    // turned away before a row is read.
    if (ShrunkSize(header.Width, header.Height, target).Width != target.Width ||
        ShrunkSize(header.Width, header.Height, target).Height != target.Height ||
        !ReadShrunkPicture(reader, target, shrunk, error)) {
        std::fprintf(stderr, "%s: needs a picture larger than %dx%d pixels\n", argv[1],
                     target.Width, target.Height);
        return 1;
    }

    const Setting settings[] = {
        {"block+space",
         static_cast<ChafaSymbolTags>(CHAFA_SYMBOL_TAG_BLOCK | CHAFA_SYMBOL_TAG_SPACE)},
        {"half+space",
         static_cast<ChafaSymbolTags>(CHAFA_SYMBOL_TAG_HALF | CHAFA_SYMBOL_TAG_SPACE)},
        {"quad+half+space",
         static_cast<ChafaSymbolTags>(CHAFA_SYMBOL_TAG_QUAD | CHAFA_SYMBOL_TAG_HALF |
                                      CHAFA_SYMBOL_TAG_SPACE)},
        {"vhalf+space",
         static_cast<ChafaSymbolTags>(CHAFA_SYMBOL_TAG_VHALF | CHAFA_SYMBOL_TAG_SPACE)},
    };
    // libchafa takes 0 to 1; higher values spend more time looking for a closer match.
    const float workFactors[] = {0.1f, 0.3f, 0.5f, 0.7f, 0.9f, 1.0f};
    ChafaTermInfo* info = chafa_term_db_detect(chafa_term_db_get_default(), SymbolsTerminal);
    std::printf("%-18s %6s %12s %12s %8s\n", "symbols", "work", "ms/frame", "mean error", "other");
    for (const Setting& setting : settings)
        for (float workFactor : workFactors) {
            // The same picture is drawn and judged against, so the error comes from the symbols
            // and colours chosen, not from shrinking.
            const Measure m =
                Weigh(shrunk, shrunk, area.Cols, area.Rows, setting, workFactor, info);
            std::printf("%-18s %6.1f %12.2f %12.3f %8d\n", setting.Name, workFactor, m.Milliseconds,
                        m.Error, m.Unknown);
        }
    // The whole picture handed to libchafa, which then shrinks it itself.
    PictureStream again;
    // Opened a second time because ReadShrunkPicture has already read rows from the first stream.
    PcxPicture whole;
    if (OpenPictureStream({argv[1], argv[1]}, again, error)) {
        DecodeStreamPicture(again, whole);
        // Judged against the shrunk picture, the one with the cells' pixel size. Set and work
        // factor match the block+space row at 0.5 above, so the two lines compare directly.
        const Measure m = Weigh(whole, shrunk, area.Cols, area.Rows, settings[0], 0.5f, info);
        std::printf("%-18s %6.1f %12.2f %12.3f %8d  (the whole picture given)\n", settings[0].Name,
                    0.5, m.Milliseconds, m.Error, m.Unknown);
    }
    chafa_term_info_unref(info);
    return 0;
}
