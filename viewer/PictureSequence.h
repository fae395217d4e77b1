// The pictures of a show, one at a time: each matched file, and each page of a
// DCX file. Files are read only when their turn comes, so a long list of large
// pictures never sits in memory at once.
#pragma once

#include "viewer/PatternMatch.h"
#include "viewer/pcx/PcxDecoder.h"

#include <cstddef>
#include <string>
#include <utility>
#include <vector>

class PictureSequence {
  public:
    explicit PictureSequence(std::vector<MatchedFile> files) : Files(std::move(files)) {}

    // Decodes the next picture and names it ("A.PCX", "B.DCX page 2"). A file or
    // page that cannot be read or decoded adds a line to messages and is
    // skipped; a picture's warning adds a line too. False after the last one.
    bool Next(PcxPicture& picture, std::string& name, std::vector<std::string>& messages);

    // The same pictures undecoded: the bytes of the next file or page, valid
    // until the next call. A file that cannot be read, or a page outside its
    // file, adds a line to messages and is skipped. False after the last one.
    bool NextPictureBytes(const unsigned char*& data, size_t& size, std::string& name,
                          std::vector<std::string>& messages);

  private:
    bool OpenNextFile(std::vector<std::string>& messages);

    std::vector<MatchedFile> Files;
    size_t NextFile = 0;
    std::string CurrentName;
    std::vector<unsigned char> Bytes;
    std::vector<std::pair<size_t, size_t>> Pages; // offset and size of each picture in Bytes
    bool MultiPage = false;
    size_t NextPage = 0;
};
