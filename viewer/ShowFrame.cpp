#include "viewer/ShowFrame.h"

#include "viewer/RowShrink.h"

CellArea ShowArea(const ChafaRenderer& renderer, int width, int height,
                  const WindowGeometry& window, bool informationLine) {
    WindowGeometry room = window;
    if ((renderer.UsesGraphics() || informationLine) && room.Rows > 1)
        room.Rows -= 1;
    return FitPicture(width, height, room);
}

PixelSize ShowPixels(const ChafaRenderer& renderer, const PictureReader& reader,
                     const CellArea& area, const WindowGeometry& window) {
    const PcxHeader& header = reader.Decoder.Header;
    return ShrunkSize(header.Width, header.Height, renderer.DrawnPixels(area, window));
}

bool ReadForArea(const ChafaRenderer& renderer, PictureReader& reader, const CellArea& area,
                 const WindowGeometry& window, PcxPicture& shrunk, std::string& error) {
    const PixelSize size = ShowPixels(renderer, reader, area, window);
    if (size.Width <= 0 || size.Height <= 0) {
        shrunk = PcxPicture();
        return true;
    }
    return ReadShrunkPicture(reader, size, shrunk, error);
}

bool FrameFromFile(const ChafaRenderer& renderer, const PicturePlace& place,
                   const WindowGeometry& window, std::string& frame, std::string& warning,
                   std::string& error) {
    PictureReader reader;
    if (!OpenPicture(place, reader, error))
        return false;
    const PcxHeader& header = reader.Decoder.Header;
    const CellArea area = ShowArea(renderer, header.Width, header.Height, window);
    PcxPicture shrunk;
    if (!ReadForArea(renderer, reader, area, window, shrunk, error))
        return false;
    warning = shrunk.Warning;
    frame = renderer.Frame(shrunk, area, window);
    return true;
}
