/*
 * Helpers for reading picture files: ReadFileAt repeats pread at an advancing offset, so one short
 * read does not end it early.
 */
#include "viewer/PictureList.h"

#include "common/Text.h"

#include <cerrno>
#include <unistd.h>

bool NamedLikeDcx(const std::string& name) {
    return name.size() >= 4 && SameIgnoringCase(name.substr(name.size() - 4), ".DCX");
}

std::string FileTooLarge(size_t limit) {
    // Shifting by 20 gives whole MiB: a limit of 1 << 30 bytes is shown as 1024.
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
