// One PCX picture drawn the way the viewer draws it on a terminal without
// graphics (block symbols in 24-bit colour), the frame's bytes written to
// standard output instead of the terminal. It runs the viewer's own reading,
// decoding, fitting and rendering, so timing it times what the viewer does
// for each picture.
//   bench_pcx_render_frame PICTURE.PCX COLSxROWS > frame.txt
#include "viewer/ChafaRender.h"
#include "viewer/Fit.h"
#include "viewer/PictureSequence.h"
#include "viewer/pcx/PcxDecoder.h"

#include <cstdio>
#include <string>
#include <vector>

namespace {

constexpr int MaxCells = 10000;

// Symbols in 24-bit colour, whatever the terminal this runs in: the figure
// must not change with the one at hand.
OutputMode SymbolsInFullColour() {
    OutputMode mode;
    mode.Graphics = GraphicsKind::None;
    mode.Colours = ColourDepth::Full;
    return mode;
}

bool ParseCells(const std::string& text, WindowGeometry& window) {
    int cols = 0, rows = 0;
    char tail = 0;
    if (std::sscanf(text.c_str(), "%dx%d%c", &cols, &rows, &tail) != 2)
        return false;
    if (cols < 1 || rows < 1 || cols > MaxCells || rows > MaxCells)
        return false;
    window.Cols = cols;
    window.Rows = rows;
    return true;
}

bool WriteAll(const std::string& bytes) {
    return std::fwrite(bytes.data(), 1, bytes.size(), stdout) == bytes.size() &&
           std::fflush(stdout) == 0;
}

} // namespace

int main(int argc, char** argv) {
    WindowGeometry window;
    if (argc != 3 || !ParseCells(argv[2], window)) {
        std::fprintf(stderr, "usage: bench_pcx_render_frame PICTURE.PCX COLSxROWS\n");
        return 2;
    }
    PictureSequence pictures(std::vector<MatchedFile>{{argv[1], argv[1]}});
    PcxPicture picture;
    std::vector<std::string> messages;
    if (!MoveToShowable(pictures, PictureMove::First, picture, messages)) {
        std::fprintf(stderr, "%s\n", messages.empty() ? argv[1] : messages[0].c_str());
        return 1;
    }
    ChafaRenderer renderer(SymbolsInFullColour());
    const CellArea area = FitPicture(picture.Width, picture.Height, window);
    if (!WriteAll(renderer.Frame(picture, area, window))) {
        std::fprintf(stderr, "cannot write the frame\n");
        return 1;
    }
    return 0;
}
