// The file /o: writes, all or nothing. A regular file (new, or one that
// exists, or the end of a symlink) is written unnamed in its folder and
// named only once complete, so an interrupted or failed write leaves nothing
// new behind and the old file as it was; it keeps an old file's mode and,
// where allowed, its owner, and a file with other hard links is filled in
// place once the picture is complete. Anything else (standard output as "-",
// a pipe, a FIFO, a terminal, /dev/null) is written in place as it comes.
#pragma once

#include <atomic>
#include <cstddef>
#include <string>
#include <sys/stat.h>

struct OutputFile {
    std::string Path;      // as given, for messages
    std::string Target;    // the file the picture goes to: Path with symlinks followed
    std::string Temporary; // a named temporary file while one exists, else empty
    int Fd = -1;
    bool InPlace = false; // not a regular file: written as it comes
    bool Existed = false; // Target was a regular file already, as Old says
    struct stat Old {};
    std::atomic<int> WriteErrno{0}; // the first failure, 0 while all went out

    OutputFile() = default;
    OutputFile(const OutputFile&) = delete;
    OutputFile& operator=(const OutputFile&) = delete;
    // A file never finished (an exception on the way) is dropped.
    ~OutputFile();
};

// Opens what path names ("-" is standard output). False with a message
// naming the path.
bool CreateOutputFile(const std::string& path, OutputFile& file, std::string& error);

// Appends size bytes; after a failure, or once SIGINT, SIGTERM or SIGHUP has
// been recorded, further appends do nothing. May run on another thread than
// the one that made the file.
void AppendToOutputFile(OutputFile& file, const void* data, size_t size);

// True once nothing more can go out.
bool OutputFileFailed(const OutputFile& file);

// Gives the file its name when every append went out; otherwise, or when
// that fails, leaves the old file as it was and removes what was written.
// False with a message naming the path, empty when a signal stopped it.
bool FinishOutputFile(OutputFile& file, std::string& error);
