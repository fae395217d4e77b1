/*
 * Turns an RGB picture into the bytes that paint it in a rectangle of terminal cells, with
 * libchafa doing the drawing. The constructor settles the pixel mode and the canvas mode once, and
 * the other methods only read them. Frame joins Clear, Draw and a closing reset into one string,
 * so the caller can write the whole picture in one go; nothing is written to the terminal here.
 * Draw checks its input, sets up a canvas, enlarges small pictures by whole factors, prints the
 * canvas and puts the text in its place.
 */
#include "viewer/ChafaRender.h"

#include "platform/TerminalSequences.h"

#include "viewer/NearestScale.h"

#include <memory>

namespace {

// Used for the graphics modes when the terminal gives its cell size neither way.
constexpr int FallbackCellWidth = 10;
constexpr int FallbackCellHeight = 20;

// None leaves the switch and gets symbols at the end, as would a value outside the enumeration.
ChafaPixelMode PixelModeOf(GraphicsKind graphics) {
    switch (graphics) {
    case GraphicsKind::Kitty:
        return CHAFA_PIXEL_MODE_KITTY;
    case GraphicsKind::Iterm2:
        return CHAFA_PIXEL_MODE_ITERM2;
    case GraphicsKind::Sixel:
        return CHAFA_PIXEL_MODE_SIXELS;
    case GraphicsKind::None:
        break;
    }
    return CHAFA_PIXEL_MODE_SYMBOLS;
}

// 256 colours leave out the first 16, which every terminal's theme colours its own way.
ChafaCanvasMode CanvasModeOf(ColourDepth colours) {
    switch (colours) {
    case ColourDepth::Full:
        return CHAFA_CANVAS_MODE_TRUECOLOR;
    case ColourDepth::Palette256:
        return CHAFA_CANVAS_MODE_INDEXED_240;
    case ColourDepth::Sixteen:
        return CHAFA_CANVAS_MODE_INDEXED_16;
    case ColourDepth::Eight:
        break;
    }
    return CHAFA_CANVAS_MODE_INDEXED_8;
}

// With these deleters unique_ptr gives back libchafa's reference-counted objects however Draw is
// left, an exception included.
struct ConfigDeleter {
    void operator()(ChafaCanvasConfig* config) const { chafa_canvas_config_unref(config); }
};
struct SymbolMapDeleter {
    void operator()(ChafaSymbolMap* map) const { chafa_symbol_map_unref(map); }
};
struct CanvasDeleter {
    void operator()(ChafaCanvas* canvas) const { chafa_canvas_unref(canvas); }
};

} // namespace

// The sequences are the standard ones of each mode: libchafa's fallback
// terminal has them all, and the mode says which are used.
ChafaRenderer::ChafaRenderer(const OutputMode& mode)
    : TermInfo(chafa_term_db_get_fallback_info(chafa_term_db_get_default())),
      Pixels(PixelModeOf(mode.Graphics)),
      Colours(Pixels == CHAFA_PIXEL_MODE_SYMBOLS ? CanvasModeOf(mode.Colours)
                                                 : CHAFA_CANVAS_MODE_TRUECOLOR),
      AnsweredCellWidth(mode.CellWidth), AnsweredCellHeight(mode.CellHeight) {}

// Gives back the reference the constructor received. Copying is deleted, so it is released once.
ChafaRenderer::~ChafaRenderer() {
    if (TermInfo)
        chafa_term_info_unref(TermInfo);
}

// The two sizes are replaced as a pair: a half-known 9x0 is not mixed with the answered size. The
// answered size may itself be 0, and Draw then uses its fallback cell.
void ChafaRenderer::CompleteWindow(WindowGeometry& window) const {
    if (window.CellWidth > 0 && window.CellHeight > 0)
        return;
    window.CellWidth = AnsweredCellWidth;
    window.CellHeight = AnsweredCellHeight;
}

std::string ChafaRenderer::Clear() const {
    std::string bytes;
    if (Pixels == CHAFA_PIXEL_MODE_KITTY)
        bytes += Sequence::KittyDeleteImages;
    // Attributes are reset before the clear because many terminals erase with the current
    // background colour.
    bytes += std::string(Sequence::ResetAttributes) + Sequence::CursorHome + Sequence::ClearScreen;
    return bytes;
}

// The closing reset keeps the picture's last colours out of whatever is written next. When Draw
// refuses the picture, the result still clears the window.
std::string ChafaRenderer::Frame(const PcxPicture& picture, const CellArea& area,
                                 const WindowGeometry& window) const {
    return Clear() + Draw(picture, area, window) + Sequence::ResetAttributes;
}

std::string ChafaRenderer::Draw(const PcxPicture& picture, const CellArea& area,
                                const WindowGeometry& window) const {
    // Multiplied as size_t, since 30000x30000x3 is 2.7 billion and does not fit in an int. A
    // negative side gives a meaningless product here, but the test below refuses it. libchafa
    // reads the pixels through a bare pointer, so a buffer of another size than this must not
    // reach it.
    const size_t expected =
        static_cast<size_t>(picture.Width) * static_cast<size_t>(picture.Height) * 3;
    if (area.Cols <= 0 || area.Rows <= 0 || picture.Width <= 0 || picture.Height <= 0 ||
        picture.Rgb.size() != expected)
        return std::string();

    const bool graphics = UsesGraphics();
    // Both sides must be known; one alone counts as unknown and the fallback pair is used, so that
    // the cell keeps a sensible shape.
    const bool cellKnown = window.CellWidth > 0 && window.CellHeight > 0;
    const int cellWidth = cellKnown ? window.CellWidth : FallbackCellWidth;
    const int cellHeight = cellKnown ? window.CellHeight : FallbackCellHeight;

    std::unique_ptr<ChafaCanvasConfig, ConfigDeleter> config(chafa_canvas_config_new());
    chafa_canvas_config_set_geometry(config.get(), area.Cols, area.Rows);
    chafa_canvas_config_set_canvas_mode(config.get(), Colours);
    chafa_canvas_config_set_pixel_mode(config.get(), Pixels);
    chafa_canvas_config_set_cell_geometry(config.get(), cellWidth, cellHeight);
    // With this few colours a gradient would fall into broad bands; the ordered pattern mixes
    // neighbouring colours instead. Graphics modes have a truecolour canvas and do not come here.
    if (Colours == CHAFA_CANVAS_MODE_INDEXED_16 || Colours == CHAFA_CANVAS_MODE_INDEXED_8)
        chafa_canvas_config_set_dither_mode(config.get(), CHAFA_DITHER_MODE_ORDERED);
    // A new symbol map is empty, so block characters and the space are the only ones libchafa can
    // choose from.
    std::unique_ptr<ChafaSymbolMap, SymbolMapDeleter> symbols(chafa_symbol_map_new());
    chafa_symbol_map_add_by_tags(
        symbols.get(),
        static_cast<ChafaSymbolTags>(CHAFA_SYMBOL_TAG_BLOCK | CHAFA_SYMBOL_TAG_SPACE));
    chafa_canvas_config_set_symbol_map(config.get(), symbols.get());

    // Symbols are matched against 8x8 pixels per cell; graphics use the real cell size.
    const int targetWidth = area.Cols * (graphics ? cellWidth : 8);
    // An 80x25 area gives a target of 640x200 for symbols, and of 800x500 for graphics with the
    // fallback cell of 10x20.
    const int targetHeight = area.Rows * (graphics ? cellHeight : 8);
    const ScaleFactors factors =
        WholeScaleFactors(picture.Width, picture.Height, targetWidth, targetHeight);
    // Repeating whole pixels keeps the edges of small pictures sharp, where smooth enlarging would
    // blur them. The enlarged copy is declared outside the branch because source may point to it
    // until the canvas is drawn; without enlarging, source stays on the caller's picture and
    // nothing is copied.
    PcxPicture enlarged;
    const PcxPicture* source = &picture;
    if (factors.Across > 1 || factors.Down > 1) {
        enlarged = ScaleNearest(picture, factors);
        source = &enlarged;
    }

    std::unique_ptr<ChafaCanvas, CanvasDeleter> canvas(chafa_canvas_new(config.get()));
    // The whole picture is stretched over the whole canvas, so its proportions come from area:
    // this is how 320x200 gets its 4:3 shape. Rows follow each other without padding, hence a
    // stride of Width * 3.
    chafa_canvas_draw_all_pixels(canvas.get(), CHAFA_PIXEL_RGB8, source->Rgb.data(), source->Width,
                                 source->Height, source->Width * 3);
    GString* printed = chafa_canvas_print(canvas.get(), TermInfo);
    std::string text(printed->str, printed->len);
    g_string_free(printed, TRUE);

    if (graphics)
        return Sequence::CursorTo(area.Top, area.Left) + text;
    // Rows come separated by newlines; each is placed on its own so the
    // picture stays centred whatever the terminal does with a newline.
    std::string bytes;
    // After the last line start becomes text.size() + 1, which ends the loop. Text that ends in a
    // newline gives one more, empty line, and the limit on row keeps that from being placed below
    // the area.
    int row = 0;
    size_t start = 0;
    while (start <= text.size() && row < area.Rows) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos)
            end = text.size();
        bytes += Sequence::CursorTo(area.Top + row, area.Left);
        bytes.append(text, start, end - start);
        start = end + 1;
        ++row;
    }
    return bytes;
}
