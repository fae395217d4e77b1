#include "viewer/PpmOutput.h"

#include "viewer/PictureList.h"
#include "viewer/pcx/PpmWriter.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Large writes in pieces: the page cache takes them faster than one write of
// the whole picture (measured: a 36 MB picture in one write took twice as long).
constexpr size_t WriteChunk = size_t(1) << 18;

// Returns the bytes that could not be written (0 when all went out).
size_t WriteAll(int fd, const ByteSpan& part) {
    const char* data = static_cast<const char*>(part.Data);
    size_t left = part.Size;
    while (left > 0) {
        ssize_t written = write(fd, data, std::min(left, WriteChunk));
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            break;
        data += written;
        left -= static_cast<size_t>(written);
    }
    return left;
}

} // namespace

bool WriteFileAtomically(const std::string& path, const std::vector<ByteSpan>& parts,
                         std::string& error) {
    std::string temporary = path + ".XXXXXX";
    int fd = mkstemp(&temporary[0]);
    if (fd < 0) {
        error = path + ": " + std::strerror(errno);
        return false;
    }
    size_t left = 0;
    for (const ByteSpan& part : parts) {
        left = WriteAll(fd, part);
        if (left != 0)
            break;
    }
    const int writeErrno = errno;
    // mkstemp makes the file readable by its owner only; give it the usual permissions.
    const mode_t mask = umask(0);
    umask(mask);
    const bool complete = left == 0 && fchmod(fd, 0666 & ~mask) == 0;
    const bool closed = close(fd) == 0;
    if (!complete || !closed || std::rename(temporary.c_str(), path.c_str()) != 0) {
        error = path + ": " + std::strerror(left != 0 ? writeErrno : errno);
        unlink(temporary.c_str());
        return false;
    }
    return true;
}

int WriteFirstPicture(const std::vector<MatchedFile>& files, const std::string& path,
                      std::vector<std::string>& messages) {
    PictureSequence pictures(files);
    PcxPicture picture;
    std::string name;
    if (!pictures.Next(picture, name, messages)) {
        messages.push_back("No picture could be decoded");
        return 1;
    }
    // The pixels go out from the decoded picture itself: no second copy of it.
    const std::string header = PpmHeader(picture);
    const size_t pixelBytes =
        static_cast<size_t>(picture.Width) * static_cast<size_t>(picture.Height) * 3;
    if (picture.Rgb.size() != pixelBytes) {
        messages.push_back(name + ": decoded picture has the wrong size");
        return 1;
    }
    std::string error;
    if (!WriteFileAtomically(
            path, {{header.data(), header.size()}, {picture.Rgb.data(), pixelBytes}}, error)) {
        messages.push_back(error);
        return 1;
    }
    return 0;
}
