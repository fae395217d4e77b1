#include "viewer/ShowFrame.h"

#include "viewer/RowShrink.h"

CellArea ShowArea(const ChafaRenderer& renderer, int width, int height,
                  const WindowGeometry& window) {
    WindowGeometry room = window;
    if (renderer.UsesGraphics() && room.Rows > 1)
        room.Rows -= 1;
    return FitPicture(width, height, room);
}

bool FrameFromFile(const ChafaRenderer& renderer, const PicturePlace& place,
                   const WindowGeometry& window, std::string& frame, std::string& warning,
                   std::string& error) {
    PictureReader reader;
    if (!OpenPicture(place, reader, error))
        return false;
    const PcxHeader& header = reader.Decoder.Header;
    const CellArea area = ShowArea(renderer, header.Width, header.Height, window);
    const PixelSize size =
        ShrunkSize(header.Width, header.Height, renderer.DrawnPixels(area, window));
    PcxPicture shrunk;
    if (size.Width > 0 && !ReadShrunkPicture(reader, size, shrunk, error))
        return false;
    warning = shrunk.Warning;
    frame = renderer.Frame(shrunk, area, window);
    return true;
}
