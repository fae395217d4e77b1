/*
 * Turns an opened picture stream into the bytes that draw it. The window gives a cell area, the
 * area gives a pixel size, and the stream's rows are shrunk to that size as they are decoded.
 * StreamedFrame runs the whole chain, handing the same area to the reading and to the renderer so
 * that the pixels fit the cells.
 */
#include "viewer/ShowFrame.h"

#include "viewer/RowPipeline.h"

#include <atomic>

CellArea ShowArea(const ChafaRenderer& renderer, int width, int height,
                  const WindowGeometry& window, bool informationLine) {
    WindowGeometry room = window;
    // A 24-row window leaves 23 rows for graphics. A window of one row keeps it, so the room never
    // shrinks to nothing here.
    if ((renderer.UsesGraphics() || informationLine) && room.Rows > 1)
        room.Rows -= 1;
    return FitPicture(width, height, room);
}

PixelSize ShowPixels(const ChafaRenderer& renderer, const PcxHeader& header, const CellArea& area,
                     const WindowGeometry& window) {
    return ShrunkSize(header.Width, header.Height, renderer.DrawnPixels(area, window));
}

bool ReadShrunkPicture(PictureStream& stream, PixelSize size, PcxPicture& shrunk,
                       std::string& error, const std::atomic<bool>* cancel) {
    PcxRowDecoder& decoder = stream.Decoder;
    const PixelSize source = {decoder.Header.Width, decoder.Header.Height};
    RowShrinker shrinker;
    if (!shrinker.Start(source, size)) {
        error = NotEnoughMemoryFor(decoder.Header);
        return false;
    }
    // Decoding the scan lines and making them into rows take about as long
    // as each other: a large picture has them on two threads. The rows after
    // the lines end are black: the shrinker makes those itself, without
    // adding up rows of zeros, as a header may claim thousands of them.
    const size_t rowBytes = static_cast<size_t>(source.Width) * 3;
    // Counts the lines really decoded, so that padding rows are not taken for picture. If the
    // header claims 1000 rows and the data ends after 600, AddRow gets 600 and AddBlackRows makes
    // the other 400.
    std::atomic<int> lines{0};
    int rowsIn = 0;
    RunRowPipeline(
        source.Height, decoder.Line.size(), rowBytes,
        [&stream, &lines, cancel](unsigned char* line) {
            // A cancel ends the lines just as the end of the data does: the rest turns black and
            // the function still returns true. The caller must look at its own flag to tell the
            // two apart.
            if ((cancel && cancel->load(std::memory_order_relaxed)) ||
                !NextStreamLine(stream, line))
                return false;
            // Raised before the line is handed on, so a row's line is already counted when the row
            // reaches the shrinker.
            lines.fetch_add(1, std::memory_order_release);
            return true;
        },
        [&decoder](const unsigned char* line, unsigned char* rgb) {
            ExpandScanLine(decoder.Expander, line, rgb);
        },
        [&](const unsigned char* rgb, size_t bytes) {
            for (size_t at = 0; at < bytes && rowsIn < lines.load(std::memory_order_acquire);
                 at += rowBytes, ++rowsIn)
                shrinker.AddRow(rgb + at);
        });
    shrinker.AddBlackRows();
    shrunk = shrinker.Take();
    // Set only now, because Take's result replaces the whole picture and the stream has been read
    // as far as it will be.
    shrunk.Warning = PictureStreamWarning(stream);
    return true;
}

bool ReadForArea(const ChafaRenderer& renderer, PictureStream& stream, const CellArea& area,
                 const WindowGeometry& window, PcxPicture& shrunk, std::string& error,
                 const std::atomic<bool>* cancel) {
    const PixelSize size = ShowPixels(renderer, stream.Decoder.Header, area, window);
    // Returns before the stream is touched, and counts as success.
    if (size.Width <= 0 || size.Height <= 0) {
        shrunk = PcxPicture();
        return true;
    }
    return ReadShrunkPicture(stream, size, shrunk, error, cancel);
}

bool StreamedFrame(const ChafaRenderer& renderer, PictureStream& stream,
                   const WindowGeometry& window, std::string& frame, std::string& warning,
                   std::string& error) {
    const PcxHeader& header = stream.Decoder.Header;
    const CellArea area = ShowArea(renderer, header.Width, header.Height, window);
    PcxPicture shrunk;
    if (!ReadForArea(renderer, stream, area, window, shrunk, error))
        return false;
    warning = shrunk.Warning;
    frame = renderer.Frame(shrunk, area, window);
    return true;
}
