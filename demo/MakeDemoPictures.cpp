// make-demo-pictures DIR: writes the demo's PCX pictures into DIR, making DIR
// when it is missing. A file already there is left as it is.
#include "demo/DemoPictures.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr char ProgramName[] = "make-demo-pictures";

void PrintUsage(FILE* stream) {
    std::fprintf(stream,
                 "Usage: %s DIR\n"
                 "Writes PCX pictures of every classic kind (24-bit, CGA, EGA, 256 colours,\n"
                 "black and white) into DIR, for trying out kolmiras and VORKA.EXE.\n",
                 ProgramName);
}

// True when folder is there at the end, found or newly made. Only the last part of the path is
// created, so a missing parent makes mkdir fail. The reason is printed here, and callers need only
// stop.
bool MakeFolder(const std::string& folder) {
    struct stat info;
    if (stat(folder.c_str(), &info) == 0) {
        if (S_ISDIR(info.st_mode))
            return true;
        std::fprintf(stderr, "%s: %s is not a folder\n", ProgramName, folder.c_str());
        return false;
    }
    if (mkdir(folder.c_str(), 0777) == 0)
        return true;
    std::fprintf(stderr, "%s: cannot make %s: %s\n", ProgramName, folder.c_str(),
                 std::strerror(errno));
    return false;
}

// Keeps calling write until every byte is taken, since one call may accept only part of them. A
// call interrupted by a signal is repeated; any other failure, or a count of zero, ends the
// attempt.
bool WriteAll(int file, const PcxBytes& bytes) {
    size_t written = 0;
    while (written < bytes.size()) {
        const ssize_t count = write(file, bytes.data() + written, bytes.size() - written);
        if (count < 0 && errno == EINTR)
            continue;
        if (count <= 0)
            return false;
        written += static_cast<size_t>(count);
    }
    return true;
}

// Creates path afresh: an existing file is never replaced.
bool WriteNewFile(const std::string& path, const PcxBytes& bytes) {
    // O_EXCL makes the existence check and the creation one step, so no file can appear in between
    // and be overwritten.
    const int file = open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (file < 0) {
        const char* reason =
            errno == EEXIST ? "it exists already, left as it is" : std::strerror(errno);
        std::fprintf(stderr, "%s: %s: %s\n", ProgramName, path.c_str(), reason);
        return false;
    }
    const bool written = WriteAll(file, bytes);
    // Saved at once, because close may change errno before the message is printed.
    const int writeError = errno;
    const bool closed = close(file) == 0;
    if (written && closed)
        return true;
    // If the writing went well, the failure came from close and errno is still its own; otherwise
    // the saved value tells why.
    std::fprintf(stderr, "%s: %s: %s\n", ProgramName, path.c_str(),
                 std::strerror(written ? errno : writeError));
    unlink(path.c_str()); // a half-written picture would only mislead
    return false;
}

} // namespace

int main(int argc, char** argv) {
    // Exit status is 0 for help or full success, 1 when the folder or a picture failed, and 2 for
    // wrong arguments.
    if (argc == 2 && (std::strcmp(argv[1], "--help") == 0 || std::strcmp(argv[1], "-h") == 0)) {
        PrintUsage(stdout);
        return 0;
    }
    if (argc != 2 || argv[1][0] == '\0') {
        PrintUsage(stderr);
        return 2;
    }
    const std::string folder = argv[1];
    if (!MakeFolder(folder))
        return 1;
    // One failed picture does not stop the rest. A file that exists already counts as a failure
    // too, so a second run into the same folder ends with status 1.
    bool allWritten = true;
    for (const DemoPicture& demo : DrawDemoPictures()) {
        const PcxBytes file = EncodePcx(demo.Picture);
        if (file.empty()) {
            std::fprintf(stderr, "%s: %s: the picture could not be coded\n", ProgramName,
                         demo.FileName.c_str());
            allWritten = false;
            continue;
        }
        if (!WriteNewFile(folder + "/" + demo.FileName, file))
            allWritten = false;
    }
    return allWritten ? 0 : 1;
}
