#include "viewer/PictureReader.h"

#include "viewer/PictureList.h"
#include "viewer/RowPipeline.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <new>
#include <sys/stat.h>
#include <unistd.h>

int OpenPictureFile(const std::string& path, size_t& size, std::string& error) {
    const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    struct stat info;
    if (fd < 0 || fstat(fd, &info) != 0) {
        error = std::strerror(errno);
    } else if (!S_ISREG(info.st_mode)) {
        error = "not a file";
    } else if (static_cast<size_t>(info.st_size) > MaxPictureFileBytes) {
        error = FileTooLarge(MaxPictureFileBytes);
    } else {
        size = static_cast<size_t>(info.st_size);
        return fd;
    }
    if (fd >= 0)
        close(fd);
    return -1;
}

namespace {

// Makes at least want bytes of scan lines ready to decode, or all that are
// left: what is not decoded yet moves to the front of the window, which grows
// when want needs it, and the rest of it is filled from the file.
void Refill(PictureReader& picture, size_t want) {
    PcxScanLineReader& reader = picture.Decoder.Reader;
    const size_t unread = reader.Size - reader.Position;
    const size_t dataEnd = picture.Decoder.DataEnd;
    if (unread >= want || picture.NextOffset >= dataEnd)
        return;
    const size_t from =
        reader.Data ? static_cast<size_t>(reader.Data - picture.Window.data()) + reader.Position
                    : 0;
    if (picture.Window.size() < want) {
        try {
            picture.Window.resize(want);
        } catch (const std::bad_alloc&) {
            picture.OutOfMemory = true; // what is in the window is all there will be
            picture.NextOffset = dataEnd;
            return;
        }
    }
    std::memmove(picture.Window.data(), picture.Window.data() + from, unread);
    picture.Decoder.ReaderStart += reader.Position;
    reader.Data = picture.Window.data();
    reader.Position = 0;
    const size_t room = std::min(picture.Window.size() - unread, dataEnd - picture.NextOffset);
    const size_t got = ReadFileAt(picture.Fd, picture.Window.data() + unread, room,
                                  picture.Start + picture.NextOffset, picture.ReadFailed);
    reader.Size = unread + got;
    // A short read is the end of what the file holds now.
    picture.NextOffset = got < room ? dataEnd : picture.NextOffset + got;
}

} // namespace

bool NextPictureLine(PictureReader& picture, unsigned char* line) {
    PcxRowDecoder& decoder = picture.Decoder;
    // A row takes at most two bytes per byte of its scan line, unless it holds
    // runs of length zero: then the window grows until the row fits.
    size_t want = 2 * decoder.Line.size() + 16;
    Refill(picture, want);
    for (;;) {
        const PcxScanLineReader before = decoder.Reader;
        if (ReadNextPcxLine(decoder, line))
            return true;
        if (decoder.RowsDone >= decoder.Header.Height || picture.NextOffset >= decoder.DataEnd)
            return false;
        decoder.Reader = before;
        want = 2 * std::max(want, decoder.Reader.Size - decoder.Reader.Position);
        Refill(picture, want);
    }
}

std::string PictureReadWarning(const PictureReader& picture) {
    std::string warning = PcxRowsWarning(picture.Decoder);
    const char* failure = picture.ReadFailed    ? "read error"
                          : picture.OutOfMemory ? "not enough memory to read the file"
                                                : nullptr;
    if (failure)
        warning = warning.empty() ? failure : failure + ("; " + warning);
    return warning;
}

PictureReader::~PictureReader() {
    if (Fd >= 0)
        close(Fd);
}

bool OpenPicture(const PicturePlace& place, PictureReader& reader, std::string& error) {
    size_t fileSize = 0;
    reader.Fd = OpenPictureFile(place.Path, fileSize, error);
    if (reader.Fd < 0)
        return false;
    size_t size = fileSize;
    if (place.Page) {
        // The file may have changed since its page table was read.
        if (place.Offset >= fileSize) {
            error = "page lies outside the file";
            return false;
        }
        size = std::min(place.Size, fileSize - place.Offset);
    }
    reader.Start = place.Page ? place.Offset : 0;
    unsigned char header[PcxHeaderSize];
    unsigned char tail[PcxTailBytes];
    bool failed = false;
    const size_t headerSize =
        ReadFileAt(reader.Fd, header, std::min(size, sizeof header), reader.Start, failed);
    const size_t tailSize = std::min(size, sizeof tail);
    if (!failed &&
        ReadFileAt(reader.Fd, tail, tailSize, reader.Start + size - tailSize, failed) != tailSize)
        failed = true;
    if (failed) {
        error = "read error";
        return false;
    }
    if (!PreparePcxRows(header, headerSize, tail, tailSize, size, reader.Decoder, error))
        return false;
    reader.NextOffset = PcxHeaderSize;
    try {
        reader.Window.resize(reader.WindowBytes);
    } catch (const std::bad_alloc&) {
        error = NotEnoughMemoryFor(reader.Decoder.Header);
        return false;
    }
    return true;
}

bool ReadShrunkPicture(PictureReader& reader, PixelSize size, PcxPicture& shrunk,
                       std::string& error) {
    PcxRowDecoder& decoder = reader.Decoder;
    const PixelSize source = {decoder.Header.Width, decoder.Header.Height};
    RowShrinker shrinker;
    if (!shrinker.Start(source, size)) {
        error = NotEnoughMemoryFor(decoder.Header);
        return false;
    }
    // Decoding the scan lines and making them into rows take about as long
    // as each other: a large picture has them on two threads.
    const size_t rowBytes = static_cast<size_t>(source.Width) * 3;
    RunRowPipeline(
        source.Height, decoder.Line.size(), rowBytes,
        [&reader](unsigned char* line) { return NextPictureLine(reader, line); },
        [&decoder](const unsigned char* line, unsigned char* rgb) {
            ExpandScanLine(decoder.Expander, line, rgb);
        },
        [&shrinker, rowBytes](const unsigned char* rgb, size_t bytes) {
            for (size_t at = 0; at < bytes; at += rowBytes)
                shrinker.AddRow(rgb + at);
        });
    shrinker.AddBlackRows();
    shrunk = shrinker.Take();
    shrunk.Warning = PictureReadWarning(reader);
    return true;
}
