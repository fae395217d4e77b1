// /o:FILE: the first picture that decodes, written as a binary PPM instead of
// being shown. Needs no terminal.
#pragma once

#include "viewer/PatternMatch.h"

#include <cstddef>
#include <string>
#include <vector>

// A file written through a temporary file next to its path and renamed into
// place only when complete, so a failed write never leaves half a picture
// under that name.
struct AtomicFile {
    std::string Path;
    std::string Temporary;
    int Fd = -1;
    int WriteErrno = 0; // the first write that failed, 0 while all went out
};

bool CreateAtomicFile(const std::string& path, AtomicFile& file, std::string& error);
// Tells the file system the file will be size bytes long, so that it sets
// the blocks aside at once rather than one page of the writes at a time.
// Only a hint: where it is refused, the writes meet whatever the cause was.
void ReserveAtomicFile(AtomicFile& file, size_t size);
// Appends size bytes; after a failure, further appends do nothing.
void AppendToAtomicFile(AtomicFile& file, const void* data, size_t size);
// Renames the file into place when every append went out; otherwise, or when
// that fails, removes it. False with a message naming the path.
bool FinishAtomicFile(AtomicFile& file, std::string& error);

// Decodes the files in order and writes the first picture that decodes,
// passing its rows on as they are decoded from the file read in pieces (a
// DCX file is read whole). Lines about pictures skipped or warned about go to
// messages. Returns the exit status: 0 when a picture was written.
int WriteFirstPicture(const std::vector<MatchedFile>& files, const std::string& path,
                      std::vector<std::string>& messages);
