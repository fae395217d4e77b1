#include "viewer/PictureList.h"

#include "common/Text.h"
#include "viewer/pcx/HugePages.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

bool NamedLikeDcx(const std::string& name) {
    return name.size() >= 4 && SameIgnoringCase(name.substr(name.size() - 4), ".DCX");
}

std::string FileTooLarge(size_t limit) {
    return "file is too large (more than " + std::to_string(limit >> 20) + " MiB)";
}

size_t ReadFileAt(int fd, unsigned char* into, size_t size, size_t offset, bool& failed) {
    size_t done = 0;
    while (done < size) {
        ssize_t got = pread(fd, into + done, size - done, static_cast<off_t>(offset + done));
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            failed = true;
        if (got <= 0)
            break;
        done += static_cast<size_t>(got);
    }
    return done;
}

bool ReadWholeFile(const std::string& path, size_t limit, std::vector<unsigned char>& bytes,
                   std::string& error) {
    bytes.clear();
    int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) {
        error = std::strerror(errno);
        return false;
    }
    // The size from stat only sizes the buffer; reading goes on to the end of
    // the file and stops at the limit, as the file may change meanwhile.
    struct stat info;
    size_t expected = 0;
    if (fstat(fd, &info) == 0 && info.st_size > 0)
        expected = std::min(static_cast<size_t>(info.st_size), limit);
    bytes.reserve(expected + 1);
    AdviseHugePages(bytes.data(), bytes.capacity());
    bytes.resize(expected + 1);
    size_t filled = 0;
    bool failed = false;
    for (;;) {
        if (filled == bytes.size()) {
            if (bytes.size() > limit)
                break;
            bytes.resize(std::min(bytes.size() * 2, limit + 1));
        }
        const size_t want = bytes.size() - filled;
        const size_t got = ReadFileAt(fd, bytes.data() + filled, want, filled, failed);
        filled += got;
        if (got < want)
            break;
    }
    close(fd);
    if (filled > limit) {
        bytes.clear();
        error = FileTooLarge(limit);
        return false;
    }
    if (failed) {
        bytes.clear();
        error = "read error";
        return false;
    }
    bytes.resize(filled);
    return true;
}
