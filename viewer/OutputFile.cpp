#include "viewer/OutputFile.h"

#include "common/Text.h"
#include "platform/posix/Terminal.h"

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace {

constexpr int MostLinksFollowed = 40; // as the kernel follows

std::string FolderOf(const std::string& path) {
    const size_t slash = path.find_last_of('/');
    if (slash == std::string::npos)
        return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

// The path a write to path would reach, symlinks followed one by one so
// that a link to a file not there yet leads to where that file would be.
// Links into /proc name open files, not paths (/dev/stdout): they are kept.
std::string FollowLinks(const std::string& path) {
    std::string target = path;
    for (int hops = 0; hops < MostLinksFollowed && target.rfind("/proc/", 0) != 0; ++hops) {
        struct stat info;
        if (lstat(target.c_str(), &info) != 0 || !S_ISLNK(info.st_mode))
            break;
        char link[PATH_MAX];
        const ssize_t length = readlink(target.c_str(), link, sizeof link - 1);
        if (length <= 0)
            break;
        std::string next(link, static_cast<size_t>(length));
        if (next.rfind("/proc/", 0) == 0)
            break;
        target = next[0] == '/' ? next : FolderOf(target) + "/" + next;
    }
    return target;
}

bool Interrupted() {
    return TerminalPendingSignal() != 0;
}

// Opens an existing file that is not a regular one, as the shell's ">" would
// but without truncating: a FIFO waits here for its reader.
int OpenInPlace(const std::string& path) {
    for (;;) {
        const int fd = open(path.c_str(), O_WRONLY | O_CLOEXEC | O_NOCTTY);
        if (fd >= 0 || errno != EINTR || Interrupted())
            return fd;
    }
}

// An unnamed file in the target's folder where the file system has them
// (naming it needs /proc), else a named one beside the target.
int OpenTemporary(OutputFile& file) {
    if (access("/proc/self/fd", X_OK) == 0) {
        const int fd = open(FolderOf(file.Target).c_str(), O_TMPFILE | O_RDWR | O_CLOEXEC, 0666);
        if (fd >= 0)
            return fd;
    }
    file.Temporary = file.Target + ".XXXXXX";
    const int fd = mkostemp(&file.Temporary[0], O_CLOEXEC);
    if (fd < 0)
        file.Temporary.clear();
    return fd;
}

std::string FdPath(int fd) {
    return "/proc/self/fd/" + std::to_string(fd);
}

// A name beside the target for an unnamed file, made anew until one is free.
int LinkBeside(const OutputFile& file, std::string& name) {
    for (unsigned attempt = 0; attempt < 100; ++attempt) {
        name = file.Target + "." + std::to_string(getpid()) + "-" + std::to_string(attempt);
        if (linkat(AT_FDCWD, FdPath(file.Fd).c_str(), AT_FDCWD, name.c_str(), AT_SYMLINK_FOLLOW) ==
            0)
            return 0;
        if (errno != EEXIST)
            return errno;
    }
    return EEXIST;
}

// The mode and owner the finished file is to have: an old file's, or the
// usual ones for a new file.
int GiveModeAndOwner(const OutputFile& file) {
    if (file.Existed) {
        if (fchown(file.Fd, file.Old.st_uid, file.Old.st_gid) != 0) {
            // Only root may give a file away; the file is then the writer's own.
        }
        return fchmod(file.Fd, file.Old.st_mode & 07777) == 0 ? 0 : errno;
    }
    const mode_t mask = umask(0);
    umask(mask);
    return fchmod(file.Fd, 0666 & ~mask) == 0 ? 0 : errno;
}

// A file with other hard links keeps them: the finished picture is copied
// over its bytes.
int CopyIntoTarget(const OutputFile& file) {
    const int target = open(file.Target.c_str(), O_WRONLY | O_TRUNC | O_CLOEXEC);
    if (target < 0)
        return errno;
    int failure = 0;
    off_t from = 0;
    for (;;) {
        const ssize_t copied = copy_file_range(file.Fd, &from, target, nullptr, size_t(1) << 30, 0);
        if (copied == 0)
            break;
        if (copied < 0 && errno == EINTR && !Interrupted())
            continue;
        if (copied < 0) {
            failure = errno;
            break;
        }
    }
    if (close(target) != 0 && failure == 0)
        failure = errno;
    return failure;
}

// Gives the complete file the target's name.
int NameFile(OutputFile& file) {
    if (file.Existed && file.Old.st_nlink > 1)
        return CopyIntoTarget(file);
    if (!file.Temporary.empty()) {
        if (std::rename(file.Temporary.c_str(), file.Target.c_str()) != 0)
            return errno;
        file.Temporary.clear();
        return 0;
    }
    if (!file.Existed && linkat(AT_FDCWD, FdPath(file.Fd).c_str(), AT_FDCWD, file.Target.c_str(),
                                AT_SYMLINK_FOLLOW) == 0)
        return 0;
    std::string beside;
    if (int failure = LinkBeside(file, beside))
        return failure;
    if (std::rename(beside.c_str(), file.Target.c_str()) == 0)
        return 0;
    const int failure = errno;
    unlink(beside.c_str());
    return failure;
}

} // namespace

OutputFile::~OutputFile() {
    if (Fd >= 0 && Fd != STDOUT_FILENO)
        close(Fd);
    if (!Temporary.empty())
        unlink(Temporary.c_str());
}

bool CreateOutputFile(const std::string& path, OutputFile& file, std::string& error) {
    file.Path = path;
    if (path == "-") {
        file.Target = path;
        file.Fd = STDOUT_FILENO;
        file.InPlace = true;
        return true;
    }
    file.Target = FollowLinks(path);
    struct stat info, link;
    const bool exists = stat(file.Target.c_str(), &info) == 0;
    // A link left unfollowed names an open file (/dev/stdout): never replaced.
    const bool openFile = lstat(file.Target.c_str(), &link) == 0 && S_ISLNK(link.st_mode);
    file.InPlace = exists && (!S_ISREG(info.st_mode) || openFile);
    file.Existed = exists && S_ISREG(info.st_mode);
    if (file.Existed)
        file.Old = info;
    file.Fd = file.InPlace ? OpenInPlace(file.Target) : OpenTemporary(file);
    if (file.Fd >= 0)
        return true;
    error = Interrupted() ? std::string() : VisibleText(path) + ": " + std::strerror(errno);
    return false;
}

void AppendToOutputFile(OutputFile& file, const void* data, size_t size) {
    const char* next = static_cast<const char*>(data);
    while (size > 0 && !OutputFileFailed(file)) {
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

bool OutputFileFailed(const OutputFile& file) {
    return file.WriteErrno != 0 || Interrupted();
}

bool FinishOutputFile(OutputFile& file, std::string& error) {
    int failure = file.WriteErrno;
    if (!file.InPlace && failure == 0 && !Interrupted())
        failure = GiveModeAndOwner(file);
    if (!file.InPlace && failure == 0 && !Interrupted())
        failure = NameFile(file);
    if (file.Fd != STDOUT_FILENO && close(file.Fd) != 0 && failure == 0 && file.InPlace)
        failure = errno;
    file.Fd = -1;
    if (!file.Temporary.empty())
        unlink(file.Temporary.c_str());
    file.Temporary.clear();
    if (Interrupted()) {
        error.clear();
        return false;
    }
    if (failure == 0)
        return true;
    const std::string name = file.Path == "-" ? std::string("standard output") : file.Path;
    error = VisibleText(name) + ": " + std::strerror(failure);
    return false;
}
