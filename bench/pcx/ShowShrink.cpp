// The show's two speed tricks for a large picture, each beside its plain
// path in the same run: shrinking rows as they come (sums down first, many
// levels at a time) against decoding the whole picture and shrinking it the
// plain way, and making and shrinking the rows on a second thread against
// doing everything on one. Medians of several rounds, in milliseconds.
//   bench_show_shrink PICTURE.PCX COLSxROWS
#include "viewer/ChafaRender.h"
#include "viewer/PictureReader.h"
#include "viewer/RowShrink.h"
#include "viewer/ShowFrame.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

namespace {

constexpr int Rounds = 9;

OutputMode SymbolsInFullColour() {
    OutputMode mode;
    mode.Graphics = GraphicsKind::None;
    mode.Colours = ColourDepth::Full;
    return mode;
}

// Opens the picture afresh and runs read on it; the median time of the rounds.
double Median(const PicturePlace& place,
              const std::function<PcxPicture(PictureReader&, PixelSize)>& read, PixelSize size,
              PcxPicture& last) {
    std::vector<double> times;
    for (int round = 0; round < Rounds; ++round) {
        PictureReader reader;
        std::string error;
        const auto start = std::chrono::steady_clock::now();
        if (!OpenPicture(place, reader, error))
            return -1;
        last = read(reader, size);
        times.push_back(
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
                .count());
    }
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

// Every row decoded into the whole picture, as the plain path needs it.
PcxPicture WholePicture(PictureReader& reader) {
    PcxRowDecoder& decoder = reader.Decoder;
    PcxPicture picture;
    picture.Width = decoder.Header.Width;
    picture.Height = decoder.Header.Height;
    const size_t rowBytes = static_cast<size_t>(picture.Width) * 3;
    picture.Rgb.assign(rowBytes * static_cast<size_t>(picture.Height), 0);
    std::vector<unsigned char> line(decoder.Line.size());
    for (int y = 0; y < picture.Height && NextPictureLine(reader, line.data()); ++y)
        ExpandScanLine(decoder.Expander, line.data(), picture.Rgb.data() + rowBytes * y);
    return picture;
}

} // namespace

int main(int argc, char** argv) {
    WindowGeometry window;
    if (argc != 3 || std::sscanf(argv[2], "%dx%d", &window.Cols, &window.Rows) != 2 ||
        window.Cols < 1 || window.Rows < 1 || window.Cols > 1000 || window.Rows > 1000) {
        std::fprintf(stderr, "usage: bench_show_shrink PICTURE.PCX COLSxROWS\n");
        return 2;
    }
    ChafaRenderer renderer(SymbolsInFullColour());
    PicturePlace place;
    place.Path = place.Name = argv[1];
    PictureReader reader;
    std::string error;
    if (!OpenPicture(place, reader, error)) {
        std::fprintf(stderr, "%s: %s\n", argv[1], error.c_str());
        return 1;
    }
    const CellArea area =
        ShowArea(renderer, reader.Decoder.Header.Width, reader.Decoder.Header.Height, window);
    const PixelSize size = ShowPixels(renderer, reader, area, window);

    PcxPicture plain, oneThread, ours;
    const double plainMs = Median(
        place, [](PictureReader& r, PixelSize s) { return ShrinkPicture(WholePicture(r), s); },
        size, plain);
    const double oneThreadMs = Median(
        place,
        [](PictureReader& r, PixelSize s) {
            RowShrinker shrinker;
            shrinker.Start({r.Decoder.Header.Width, r.Decoder.Header.Height}, s);
            std::vector<unsigned char> line(r.Decoder.Line.size());
            std::vector<unsigned char> row(static_cast<size_t>(r.Decoder.Header.Width) * 3);
            while (NextPictureLine(r, line.data())) {
                ExpandScanLine(r.Decoder.Expander, line.data(), row.data());
                shrinker.AddRow(row.data());
            }
            shrinker.AddBlackRows();
            return shrinker.Take();
        },
        size, oneThread);
    const double oursMs = Median(
        place,
        [](PictureReader& r, PixelSize s) {
            PcxPicture shrunk;
            std::string e;
            ReadShrunkPicture(r, s, shrunk, e);
            return shrunk;
        },
        size, ours);
    if (plain.Rgb != ours.Rgb || oneThread.Rgb != ours.Rgb) {
        std::fprintf(stderr, "the three ways made different pictures\n");
        return 1;
    }
    std::printf("%-58s %10s %10s %8s\n", "read and shrunk to the cells' pixels", "ms", "plain ms",
                "gain");
    std::printf("%-58s %10.1f %10.1f %8.2f\n", "shrunk row by row (one thread) vs whole, plainly",
                oneThreadMs, plainMs, plainMs / oneThreadMs);
    std::printf("%-58s %10.1f %10.1f %8.2f\n", "on two threads vs one", oursMs, oneThreadMs,
                oneThreadMs / oursMs);
    return 0;
}
