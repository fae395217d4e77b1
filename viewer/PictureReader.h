// A picture read without holding its file whole: in pieces, from its place
// in its file (the whole file, or a page of a DCX file), and shrunk as its
// rows are decoded. Reading never blocks, and a file that shrinks meanwhile
// only ends the data early.
#pragma once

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

// Opens path for reading pictures from: a regular file within the size
// limit, whose size goes in size. -1 with a short reason when it cannot be.
int OpenPictureFile(const std::string& path, size_t& size, std::string& error);

// Opens the picture and reads its header and colours (Decoder.Header then
// gives its size). False with a short lower-case reason.
bool OpenPicture(const PicturePlace& place, PictureReader& reader, std::string& error);

// Reads the rest of the picture, shrunk to size (ShrunkSize) as its rows come.
// Rows the data never reaches are black, and Warning says so, as DecodePcx's
// does. False with a reason when the memory for it cannot be had.
bool ReadShrunkPicture(PictureReader& reader, PixelSize size, PcxPicture& shrunk,
                       std::string& error);

// The next row's scan line (Decoder.Line.size() bytes) into line, as
// ReadNextPcxLine; Decoder.Expander turns it into RGB. For passing the rows
// on at full size.
bool NextPictureLine(PictureReader& reader, unsigned char* line);

// After the last row, as PcxRowsWarning; also says when reading failed.
std::string PictureReadWarning(const PictureReader& reader);
