#include "viewer/PictureStream.h"

#include "viewer/PictureList.h"
#include "viewer/pcx/DcxPages.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <new>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Makes at least want bytes of scan lines ready to decode, or all that are
// left: what is not decoded yet moves to the front of the window, which grows
// when want needs it, and the rest of it is filled from the file.
void Refill(PictureStream& stream, size_t want) {
    PcxScanLineReader& reader = stream.Decoder.Reader;
    const size_t unread = reader.Size - reader.Position;
    const size_t dataEnd = stream.Decoder.DataEnd;
    if (unread >= want || stream.NextOffset >= dataEnd)
        return;
    const size_t from =
        reader.Data ? static_cast<size_t>(reader.Data - stream.Window.data()) + reader.Position : 0;
    if (stream.Window.size() < want) {
        try {
            stream.Window.resize(want);
        } catch (const std::bad_alloc&) {
            stream.OutOfMemory = true; // what is in the window is all there will be
            stream.NextOffset = dataEnd;
            return;
        }
    }
    std::memmove(stream.Window.data(), stream.Window.data() + from, unread);
    stream.Decoder.ReaderStart += reader.Position;
    reader.Data = stream.Window.data();
    reader.Position = 0;
    const size_t room = std::min(stream.Window.size() - unread, dataEnd - stream.NextOffset);
    const size_t got = ReadFileAt(stream.Fd, stream.Window.data() + unread, room,
                                  stream.ImageStart + stream.NextOffset, stream.ReadFailed);
    reader.Size = unread + got;
    // A short read is the end of what the file holds now.
    stream.NextOffset = got < room ? dataEnd : stream.NextOffset + got;
}

} // namespace

PictureStream::~PictureStream() {
    if (Fd >= 0)
        close(Fd);
}

bool OpenPictureStream(const MatchedFile& file, PictureStream& stream, std::string& error) {
    if (stream.Fd >= 0)
        close(stream.Fd);
    stream.Fd = open(file.Path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    stream.MultiPage = false;
    stream.Pages.clear();
    struct stat info;
    if (stream.Fd < 0 || fstat(stream.Fd, &info) != 0) {
        error = std::strerror(errno);
        return false;
    }
    if (!S_ISREG(info.st_mode)) {
        error = "not a file";
        return false;
    }
    stream.FileSize = static_cast<size_t>(info.st_size);
    if (stream.FileSize > MaxPictureFileBytes) {
        error = FileTooLarge(MaxPictureFileBytes);
        return false;
    }
    unsigned char first[DcxTableBytes];
    bool failed = false;
    const size_t got = ReadFileAt(stream.Fd, first, sizeof first, 0, failed);
    if (failed) {
        error = "read error";
        return false;
    }
    stream.MultiPage = NamedLikeDcx(file.ShownName) || IsDcx(first, got);
    if (stream.MultiPage)
        return ListDcxPages(first, got, stream.FileSize, stream.Pages, error);
    return StartStreamImage(stream, 0, stream.FileSize, error);
}

bool StartStreamImage(PictureStream& stream, size_t start, size_t size, std::string& error) {
    unsigned char header[PcxHeaderSize];
    unsigned char tail[PcxTailBytes];
    bool failed = false;
    const size_t headerSize =
        ReadFileAt(stream.Fd, header, std::min(size, sizeof header), start, failed);
    const size_t tailSize = std::min(size, sizeof tail);
    if (!failed &&
        ReadFileAt(stream.Fd, tail, tailSize, start + size - tailSize, failed) != tailSize)
        failed = true;
    if (failed) {
        error = "read error";
        return false;
    }
    if (!PreparePcxRows(header, headerSize, tail, tailSize, size, stream.Decoder, error))
        return false;
    stream.ImageStart = start;
    stream.NextOffset = PcxHeaderSize;
    stream.ReadFailed = stream.OutOfMemory = false;
    stream.Window.resize(stream.WindowBytes);
    return true;
}

bool NextStreamLine(PictureStream& stream, unsigned char* line) {
    PcxRowDecoder& decoder = stream.Decoder;
    // A row takes at most two bytes per byte of its scan line, unless it holds
    // runs of length zero: then the window grows until the row fits.
    size_t want = 2 * decoder.Line.size() + 16;
    Refill(stream, want);
    for (;;) {
        const PcxScanLineReader before = decoder.Reader;
        if (ReadNextPcxLine(decoder, line))
            return true;
        if (decoder.RowsDone >= decoder.Header.Height || stream.NextOffset >= decoder.DataEnd)
            return false;
        decoder.Reader = before;
        want = 2 * std::max(want, decoder.Reader.Size - decoder.Reader.Position);
        Refill(stream, want);
    }
}

std::string PictureStreamWarning(const PictureStream& stream) {
    std::string warning = PcxRowsWarning(stream.Decoder);
    const char* failure = stream.ReadFailed    ? "read error"
                          : stream.OutOfMemory ? "not enough memory to read the file"
                                               : nullptr;
    if (failure)
        warning = warning.empty() ? failure : failure + ("; " + warning);
    return warning;
}

void DecodeStreamPicture(PictureStream& stream, PcxPicture& picture) {
    DecodeAllPcxRows(
        stream.Decoder, [&](unsigned char* line) { return NextStreamLine(stream, line); }, picture);
    picture.Warning = PictureStreamWarning(stream);
}
