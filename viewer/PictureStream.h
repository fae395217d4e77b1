// One PCX file, or one page of a DCX file, decoded a row at a time while it
// is read in pieces, so that neither the show nor /o: ever needs the whole
// file in memory: a header is checked before any of the picture is read, and
// a file far larger than its picture costs no more than a window of it.
// Reading never blocks, and a file that shrinks meanwhile only ends the data
// early.
#pragma once

#include <cstddef>
#include <string>
#include <utility>
#include <vector>

#include "viewer/PatternMatch.h"
#include "viewer/pcx/PcxDecoder.h"
#include "viewer/pcx/PcxRowDecoder.h"

struct PictureStream {
    int Fd = -1;
    size_t FileSize = 0;
    bool MultiPage = false;                       // a DCX file
    std::vector<std::pair<size_t, size_t>> Pages; // its pages: start and length in the file
    size_t ImageStart = 0;                        // where the image being decoded starts
    PcxRowDecoder Decoder;
    // Reads of this size stay in the processor's cache until they are
    // decoded; the window grows past it only for a row that needs more.
    size_t WindowBytes = size_t(1) << 18;
    std::vector<unsigned char> Window; // the scan line bytes read and not yet decoded
    size_t NextOffset = 0;             // the image's next byte to read into Window
    bool ReadFailed = false;
    bool OutOfMemory = false; // a row too long for any window that could be had

    PictureStream() = default;
    PictureStream(const PictureStream&) = delete;
    PictureStream& operator=(const PictureStream&) = delete;
    ~PictureStream();
};

// Opens the file (closing one opened before) and reads its first bytes. A
// PCX picture is made ready to decode; for a DCX file (by its name or its
// first bytes) MultiPage is set and Pages listed, each made ready with
// StartStreamImage. False with a short lower-case reason when the file
// cannot be read, is not a PCX picture or has a broken page table.
bool OpenPictureStream(const MatchedFile& file, PictureStream& stream, std::string& error);

// Makes the image of size bytes at start in the open file ready to decode.
bool StartStreamImage(PictureStream& stream, size_t start, size_t size, std::string& error);

// The next row's scan line (Decoder.Line.size() bytes) into line, as
// ReadNextPcxLine; Decoder.Expander turns it into RGB.
bool NextStreamLine(PictureStream& stream, unsigned char* line);

// After the last row, as PcxRowsWarning; also says when reading failed.
std::string PictureStreamWarning(const PictureStream& stream);

// The whole picture of the image made ready, as DecodePcx makes it: rows the
// data never reaches are black. Throws std::bad_alloc when the picture's
// memory cannot be had.
void DecodeStreamPicture(PictureStream& stream, PcxPicture& picture);
