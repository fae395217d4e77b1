#include "viewer/PpmOutput.h"

#include "viewer/PictureList.h"
#include "viewer/PictureStream.h"
#include "viewer/pcx/PcxRowDecoder.h"
#include "viewer/pcx/PpmWriter.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Rows go out in batches of about this size: small enough to stay in the
// processor's cache between decoding and writing, large enough for few writes.
constexpr size_t BatchBytes = size_t(1) << 18;

// Where a picture's rows come from, top to bottom: false once they end.
using RowSource = std::function<bool(unsigned char* rgb)>;

// The PPM header, then the rows as they are decoded; rows the data never
// reaches go out black.
bool WritePpm(const std::string& path, int width, int height, const RowSource& nextRow,
              std::string& error) {
    AtomicFile file;
    if (!CreateAtomicFile(path, file, error))
        return false;
    const std::string header = PpmHeader(width, height);
    AppendToAtomicFile(file, header.data(), header.size());
    const size_t rowBytes = static_cast<size_t>(width) * 3;
    const size_t rowsPerBatch = std::max<size_t>(1, BatchBytes / rowBytes);
    std::vector<unsigned char> batch(rowsPerBatch * rowBytes);
    bool dataLeft = true;
    for (int rowsLeft = height; rowsLeft > 0;) {
        const size_t rows = std::min(rowsPerBatch, static_cast<size_t>(rowsLeft));
        for (size_t row = 0; row < rows; ++row) {
            unsigned char* rgb = batch.data() + row * rowBytes;
            dataLeft = dataLeft && nextRow(rgb);
            if (!dataLeft)
                std::memset(rgb, 0, rowBytes);
        }
        AppendToAtomicFile(file, batch.data(), rows * rowBytes);
        rowsLeft -= static_cast<int>(rows);
    }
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
    const unsigned char* data = nullptr;
    size_t size = 0;
    std::string name;
    while (pages.NextPictureBytes(data, size, name, messages)) {
        PcxRowDecoder decoder;
        std::string error;
        if (!StartPcxRows(data, size, decoder, error)) {
            messages.push_back(name + ": " + error);
            continue;
        }
        const bool written = WritePpm(
            path, decoder.Header.Width, decoder.Header.Height,
            [&](unsigned char* rgb) { return DecodeNextPcxRow(decoder, rgb); }, error);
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
            path, stream.Decoder.Header.Width, stream.Decoder.Header.Height,
            [&](unsigned char* rgb) { return NextStreamRow(stream, rgb); }, error);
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
