// One PCX picture drawn the way the show draws it on a terminal without
// graphics (block symbols in 24-bit colour), the frame's bytes written to
// standard output instead of the terminal. It runs the show's own reading in
// pieces, decoding, shrinking, fitting and rendering, so timing it times what
// the show does for each picture, and its peak memory is the show's.
//   bench_pcx_render_frame PICTURE.PCX COLSxROWS > frame.txt
#include "viewer/ChafaRender.h"
#include "viewer/PictureSequence.h"
#include "viewer/ShowFrame.h"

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
    ChafaRenderer renderer(SymbolsInFullColour());
    PictureSequence pictures(std::vector<MatchedFile>{{argv[1], argv[1]}});
    std::vector<std::string> messages;
    std::string frame;
    const PictureLoader draw = [&](PictureSequence& sequence, std::string& warning,
                                   std::string& error) {
        return sequence.StartRows(error) &&
               StreamedFrame(renderer, sequence.Rows(), window, frame, warning, error);
    };
    if (!MoveToShowable(pictures, PictureMove::First, draw, messages)) {
        std::fprintf(stderr, "%s\n", messages.empty() ? argv[1] : messages[0].c_str());
        return 1;
    }
    if (!WriteAll(frame)) {
        std::fprintf(stderr, "cannot write the frame\n");
        return 1;
    }
    return 0;
}
