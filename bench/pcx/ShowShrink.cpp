// The show's two speed tricks for a large picture, each beside its plain
// path in the same run: shrinking rows as they come (sums down first, many
// levels at a time) against decoding the whole picture and shrinking it the
// plain way, and making and shrinking the rows on a second thread against
// doing everything on one. Medians of several rounds, in milliseconds.
//   bench_show_shrink PICTURE.PCX COLSxROWS
#include "viewer/ChafaRender.h"
#include "viewer/PictureStream.h"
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
double Median(const MatchedFile& file,
              const std::function<PcxPicture(PictureStream&, PixelSize)>& read, PixelSize size,
              PcxPicture& last) {
    std::vector<double> times;
    for (int round = 0; round < Rounds; ++round) {
        PictureStream reader;
        std::string error;
        const auto start = std::chrono::steady_clock::now();
        if (!OpenPictureStream(file, reader, error))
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
PcxPicture WholePicture(PictureStream& reader) {
    PcxRowDecoder& decoder = reader.Decoder;
    PcxPicture picture;
    picture.Width = decoder.Header.Width;
    picture.Height = decoder.Header.Height;
    const size_t rowBytes = static_cast<size_t>(picture.Width) * 3;
    picture.Rgb.assign(rowBytes * static_cast<size_t>(picture.Height), 0);
    std::vector<unsigned char> line(decoder.Line.size());
    for (int y = 0; y < picture.Height && NextStreamLine(reader, line.data()); ++y)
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
    const MatchedFile place = {argv[1], argv[1]};
    PictureStream reader;
    std::string error;
    if (!OpenPictureStream(place, reader, error) || reader.MultiPage) {
        std::fprintf(stderr, "%s: %s\n", argv[1], reader.MultiPage ? "a DCX file" : error.c_str());
        return 1;
    }
    const CellArea area =
        ShowArea(renderer, reader.Decoder.Header.Width, reader.Decoder.Header.Height, window);
    const PixelSize size = ShowPixels(renderer, reader.Decoder.Header, area, window);

    PcxPicture plain, oneThread, ours;
    const double plainMs = Median(
        place, [](PictureStream& r, PixelSize s) { return ShrinkPicture(WholePicture(r), s); },
        size, plain);
    const double oneThreadMs = Median(
        place,
        [](PictureStream& r, PixelSize s) {
            RowShrinker shrinker;
            shrinker.Start({r.Decoder.Header.Width, r.Decoder.Header.Height}, s);
            std::vector<unsigned char> line(r.Decoder.Line.size());
            std::vector<unsigned char> row(static_cast<size_t>(r.Decoder.Header.Width) * 3);
            while (NextStreamLine(r, line.data())) {
                ExpandScanLine(r.Decoder.Expander, line.data(), row.data());
                shrinker.AddRow(row.data());
            }
            shrinker.AddBlackRows();
            return shrinker.Take();
        },
        size, oneThread);
    const double oursMs = Median(
        place,
        [](PictureStream& r, PixelSize s) {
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
