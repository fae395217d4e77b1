// The pictures of the show found and read without holding a file whole: a
// DCX file's pages are found from its page table, and each picture is read
// in pieces from its place in its file and shrunk as its rows are decoded.
// Reading never blocks, and a file that shrinks meanwhile only ends the data
// early.
#pragma once

#include "viewer/PatternMatch.h"
#include "viewer/RowShrink.h"
#include "viewer/pcx/PcxRowDecoder.h"

#include <cstddef>
#include <string>
#include <vector>

// Where one picture lies: a whole file, or a page of a DCX file.
struct PicturePlace {
    std::string Path;
    std::string Name; // "A.PCX", "B.DCX page 2"
    bool Page = false;
    size_t Offset = 0; // a page's bytes in its file; a whole file is taken as it is when read
    size_t Size = 0;
};

// The pictures of the files in order, each file looked at only when its turn
// comes. A file that cannot be read, or whose page table is broken, adds a
// line to messages and is skipped.
class PicturePlaces {
  public:
    explicit PicturePlaces(std::vector<MatchedFile> files) : Files(std::move(files)) {}
    // False after the last one.
    bool Next(PicturePlace& place, std::vector<std::string>& messages);

  private:
    bool OpenNextFile(std::vector<std::string>& messages);

    std::vector<MatchedFile> Files;
    size_t NextFile = 0;
    PicturePlace File;                            // the file whose pictures are being given
    std::vector<std::pair<size_t, size_t>> Pages; // offset and size of each, for a DCX file
    size_t NextPage = 0;
    bool Whole = false; // the file is one picture, not yet given
};

struct PictureReader {
    int Fd = -1;
    size_t Start = 0; // the picture's first byte in the file
    PcxRowDecoder Decoder;
    // Reads of this size stay in the processor's cache until they are decoded;
    // the window grows past it only for a row that needs more.
    size_t WindowBytes = size_t(1) << 18;
    std::vector<unsigned char> Window; // scan line bytes read and not yet decoded
    size_t NextOffset = 0;             // the picture's next byte to read into Window
    bool ReadFailed = false;
    bool OutOfMemory = false; // a row too long for any window that could be had

    PictureReader() = default;
    PictureReader(const PictureReader&) = delete;
    PictureReader& operator=(const PictureReader&) = delete;
    ~PictureReader();
};

// Opens the picture and reads its header and colours (Decoder.Header then
// gives its size). False with a short lower-case reason.
bool OpenPicture(const PicturePlace& place, PictureReader& reader, std::string& error);

// Reads the rest of the picture, shrunk to size (ShrunkSize) as its rows come.
// Rows the data never reaches are black, and Warning says so, as DecodePcx's
// does. False with a reason when the memory for it cannot be had.
bool ReadShrunkPicture(PictureReader& reader, PixelSize size, PcxPicture& shrunk,
                       std::string& error);
