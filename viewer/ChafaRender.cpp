#include "viewer/ChafaRender.h"

#include "platform/TerminalSequences.h"

#include "viewer/NearestScale.h"

#include <cstring>
#include <memory>
#include <vector>

namespace {

// Used for the graphics modes when the terminal gives its cell size neither way.
constexpr int FallbackCellWidth = 10;
constexpr int FallbackCellHeight = 20;
// libchafa matches symbols against this many pixels a side of each cell.
constexpr int SymbolCellPixels = 8;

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

struct ConfigDeleter {
    void operator()(ChafaCanvasConfig* config) const { chafa_canvas_config_unref(config); }
};
struct SymbolMapDeleter {
    void operator()(ChafaSymbolMap* map) const { chafa_symbol_map_unref(map); }
};
struct CanvasDeleter {
    void operator()(ChafaCanvas* canvas) const { chafa_canvas_unref(canvas); }
};

// libchafa takes rows of RGB only at a stride of whole four-byte words:
// rows of any other length come out sheared. Such a picture is copied into
// aligned, with its rows padded; the stride used is returned.
size_t AlignedStride(const PcxPicture& picture, std::vector<unsigned char>& aligned) {
    const size_t row = static_cast<size_t>(picture.Width) * 3;
    const size_t stride = (row + 3) / 4 * 4;
    if (stride == row)
        return row;
    aligned.assign(stride * static_cast<size_t>(picture.Height), 0);
    for (size_t y = 0; y < static_cast<size_t>(picture.Height); ++y)
        std::memcpy(aligned.data() + y * stride, picture.Rgb.data() + y * row, row);
    return stride;
}

} // namespace

// The sequences are the standard ones of each mode: libchafa's fallback
// terminal has them all, and the mode says which are used.
ChafaRenderer::ChafaRenderer(const OutputMode& mode)
    : TermInfo(chafa_term_db_get_fallback_info(chafa_term_db_get_default())),
      Pixels(PixelModeOf(mode.Graphics)),
      Colours(Pixels == CHAFA_PIXEL_MODE_SYMBOLS ? CanvasModeOf(mode.Colours)
                                                 : CHAFA_CANVAS_MODE_TRUECOLOR),
      AnsweredCellWidth(mode.CellWidth), AnsweredCellHeight(mode.CellHeight) {}

ChafaRenderer::~ChafaRenderer() {
    if (TermInfo)
        chafa_term_info_unref(TermInfo);
}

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
    bytes += std::string(Sequence::ResetAttributes) + Sequence::CursorHome + Sequence::ClearScreen;
    return bytes;
}

PixelSize ChafaRenderer::DrawnPixels(const CellArea& area, const WindowGeometry& window) const {
    const bool cellKnown = window.CellWidth > 0 && window.CellHeight > 0;
    if (!UsesGraphics())
        return {area.Cols * SymbolCellPixels, area.Rows * SymbolCellPixels};
    return {area.Cols * (cellKnown ? window.CellWidth : FallbackCellWidth),
            area.Rows * (cellKnown ? window.CellHeight : FallbackCellHeight)};
}

std::string ChafaRenderer::Frame(const PcxPicture& picture, const CellArea& area,
                                 const WindowGeometry& window) const {
    return Clear() + Draw(picture, area, window) + Sequence::ResetAttributes;
}

std::string ChafaRenderer::Draw(const PcxPicture& picture, const CellArea& area,
                                const WindowGeometry& window) const {
    const size_t expected =
        static_cast<size_t>(picture.Width) * static_cast<size_t>(picture.Height) * 3;
    if (area.Cols <= 0 || area.Rows <= 0 || picture.Width <= 0 || picture.Height <= 0 ||
        picture.Rgb.size() != expected)
        return std::string();

    const bool graphics = UsesGraphics();
    const bool cellKnown = window.CellWidth > 0 && window.CellHeight > 0;
    const int cellWidth = cellKnown ? window.CellWidth : FallbackCellWidth;
    const int cellHeight = cellKnown ? window.CellHeight : FallbackCellHeight;

    std::unique_ptr<ChafaCanvasConfig, ConfigDeleter> config(chafa_canvas_config_new());
    chafa_canvas_config_set_geometry(config.get(), area.Cols, area.Rows);
    chafa_canvas_config_set_canvas_mode(config.get(), Colours);
    chafa_canvas_config_set_pixel_mode(config.get(), Pixels);
    chafa_canvas_config_set_cell_geometry(config.get(), cellWidth, cellHeight);
    if (Colours == CHAFA_CANVAS_MODE_INDEXED_16 || Colours == CHAFA_CANVAS_MODE_INDEXED_8)
        chafa_canvas_config_set_dither_mode(config.get(), CHAFA_DITHER_MODE_ORDERED);
    std::unique_ptr<ChafaSymbolMap, SymbolMapDeleter> symbols(chafa_symbol_map_new());
    chafa_symbol_map_add_by_tags(
        symbols.get(),
        static_cast<ChafaSymbolTags>(CHAFA_SYMBOL_TAG_BLOCK | CHAFA_SYMBOL_TAG_SPACE));
    chafa_canvas_config_set_symbol_map(config.get(), symbols.get());

    const PixelSize target = DrawnPixels(area, window);
    const ScaleFactors factors =
        WholeScaleFactors(picture.Width, picture.Height, target.Width, target.Height);
    PcxPicture enlarged;
    const PcxPicture* source = &picture;
    if (factors.Across > 1 || factors.Down > 1) {
        enlarged = ScaleNearest(picture, factors);
        source = &enlarged;
    }

    std::vector<unsigned char> aligned;
    const size_t stride = AlignedStride(*source, aligned);
    const unsigned char* pixels = aligned.empty() ? source->Rgb.data() : aligned.data();
    std::unique_ptr<ChafaCanvas, CanvasDeleter> canvas(chafa_canvas_new(config.get()));
    chafa_canvas_draw_all_pixels(canvas.get(), CHAFA_PIXEL_RGB8, pixels, source->Width,
                                 source->Height, static_cast<int>(stride));
    GString* printed = chafa_canvas_print(canvas.get(), TermInfo);
    std::string text(printed->str, printed->len);
    g_string_free(printed, TRUE);

    if (graphics)
        return Sequence::CursorTo(area.Top, area.Left) + text;
    // Rows come separated by newlines; each is placed on its own so the
    // picture stays centred whatever the terminal does with a newline.
    std::string bytes;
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
