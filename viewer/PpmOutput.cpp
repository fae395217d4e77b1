#include "viewer/PpmOutput.h"

#include "viewer/PictureSequence.h"
#include "viewer/PictureStream.h"
#include "viewer/RowPipeline.h"
#include "viewer/pcx/PcxRowDecoder.h"
#include "viewer/pcx/PpmWriter.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// The PPM header, then the rows as their scan lines are decoded; rows the
// data never reaches go out black.
bool WritePpm(const std::string& path, PcxRowDecoder& decoder, const LineSource& nextLine,
              std::string& error) {
    AtomicFile file;
    if (!CreateAtomicFile(path, file, error))
        return false;
    const PcxHeader& picture = decoder.Header;
    const std::string header = PpmHeader(picture.Width, picture.Height);
    const size_t rowBytes = static_cast<size_t>(picture.Width) * 3;
    ReserveAtomicFile(file, header.size() + rowBytes * static_cast<size_t>(picture.Height));
    AppendToAtomicFile(file, header.data(), header.size());
    RunRowPipeline(
        picture.Height, decoder.Line.size(), rowBytes, nextLine,
        [&](const unsigned char* line, unsigned char* rgb) {
            ExpandScanLine(decoder.Expander, line, rgb);
        },
        [&](const unsigned char* rgb, size_t bytes) { AppendToAtomicFile(file, rgb, bytes); });
    return FinishAtomicFile(file, error);
}

void AddWarning(std::vector<std::string>& messages, const std::string& name,
                const std::string& warning) {
    if (!warning.empty())
        messages.push_back(name + ": " + warning);
}

// The first page of a DCX file that decodes, from the file held whole.
// False when none does; otherwise status is the exit status.
bool WriteFirstPage(const MatchedFile& file, const std::string& path,
                    std::vector<std::string>& messages, int& status) {
    PictureSequence pages({file});
    while (pages.Next(messages)) {
        const std::string name = pages.Name();
        PcxRowDecoder decoder;
        std::string error;
        if (!StartPcxRows(pages.Data(), pages.Size(), decoder, error)) {
            messages.push_back(name + ": " + error);
            continue;
        }
        const bool written = WritePpm(
            path, decoder, [&](unsigned char* line) { return ReadNextPcxLine(decoder, line); },
            error);
        AddWarning(messages, name, PcxRowsWarning(decoder));
        if (!written)
            messages.push_back(error);
        status = written ? 0 : 1;
        return true;
    }
    return false;
}

} // namespace

bool CreateAtomicFile(const std::string& path, AtomicFile& file, std::string& error) {
    file = AtomicFile();
    file.Path = path;
    file.Temporary = path + ".XXXXXX";
    file.Fd = mkstemp(&file.Temporary[0]);
    if (file.Fd >= 0)
        return true;
    error = path + ": " + std::strerror(errno);
    return false;
}

void ReserveAtomicFile(AtomicFile& file, size_t size) {
    // Refused where the file system cannot, or has no room; the writes then
    // meet the same.
    fallocate(file.Fd, 0, 0, static_cast<off_t>(size));
}

void AppendToAtomicFile(AtomicFile& file, const void* data, size_t size) {
    const char* next = static_cast<const char*>(data);
    while (size > 0 && file.WriteErrno == 0) {
        ssize_t written = write(file.Fd, next, size);
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0) {
            file.WriteErrno = written < 0 ? errno : ENOSPC;
            return;
        }
        next += written;
        size -= static_cast<size_t>(written);
    }
}

bool FinishAtomicFile(AtomicFile& file, std::string& error) {
    // mkstemp makes the file readable by its owner only; give it the usual permissions.
    const mode_t mask = umask(0);
    umask(mask);
    int failure = file.WriteErrno;
    if (failure == 0 && fchmod(file.Fd, 0666 & ~mask) != 0)
        failure = errno;
    if (close(file.Fd) != 0 && failure == 0)
        failure = errno;
    file.Fd = -1;
    if (failure == 0 && std::rename(file.Temporary.c_str(), file.Path.c_str()) != 0)
        failure = errno;
    if (failure == 0)
        return true;
    error = file.Path + ": " + std::strerror(failure);
    unlink(file.Temporary.c_str());
    return false;
}

int WriteFirstPicture(const std::vector<MatchedFile>& files, const std::string& path,
                      std::vector<std::string>& messages) {
    for (const MatchedFile& file : files) {
        PictureStream stream;
        std::string error;
        const StreamOpening opening = OpenPictureStream(file, stream, error);
        if (opening == StreamOpening::Failed) {
            messages.push_back(file.ShownName + ": " + error);
            continue;
        }
        int status = 1;
        if (opening == StreamOpening::MultiPage) {
            if (WriteFirstPage(file, path, messages, status))
                return status;
            continue;
        }
        const bool written = WritePpm(
            path, stream.Decoder, [&](unsigned char* line) { return NextStreamLine(stream, line); },
            error);
        AddWarning(messages, file.ShownName, PictureStreamWarning(stream));
        if (!written) {
            messages.push_back(error);
            return 1;
        }
        return 0;
    }
    messages.push_back("No picture could be decoded");
    return 1;
}
