// The pictures of a show, one at a time: each matched file, and each page of a
// DCX file. Files are read only when their turn comes, and in pieces, so the
// show holds no more than the picture showing and a window of its file.
#pragma once

#include "viewer/PatternMatch.h"
#include "viewer/PictureStream.h"
#include "viewer/pcx/PcxDecoder.h"

#include <cstddef>
#include <string>
#include <utility>
#include <vector>

// Larger files are refused before reading: no picture within PcxMaxPixels needs more.
constexpr size_t MaxPictureFileBytes = size_t(1) << 30;

// The reason a file of more than limit bytes is refused.
std::string FileTooLarge(size_t limit);

// Up to size bytes of the file at offset; fewer only at its end or when a
// read fails (failed is then set).
size_t ReadFileAt(int fd, unsigned char* into, size_t size, size_t offset, bool& failed);

// A name ending in .DCX, in any case: a multi-page file whatever it holds.
bool NamedLikeDcx(const std::string& name);

class PictureSequence {
  public:
    explicit PictureSequence(std::vector<MatchedFile> files) : Files(std::move(files)) {}

    // Decodes the next picture and names it ("A.PCX", "B.DCX page 2"). A file or
    // page that cannot be read or decoded, or whose picture does not fit in
    // memory, adds a line to messages and is skipped; a picture's warning adds
    // a line too. False after the last one.
    bool Next(PcxPicture& picture, std::string& name, std::vector<std::string>& messages);

  private:
    // The next file or page made ready to decode, false after the last one.
    bool StartNextImage(std::string& name, std::vector<std::string>& messages);

    std::vector<MatchedFile> Files;
    size_t NextFile = 0;
    PictureStream Stream; // the file being shown
    std::string CurrentName;
    size_t NextPage = 0;
};
