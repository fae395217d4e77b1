// One PCX file decoded a row at a time while it is read in pieces, so a
// picture written out (/o:) never needs the whole file in memory. Reading
// never blocks, and a file that shrinks meanwhile only ends the data early.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "viewer/PatternMatch.h"
#include "viewer/pcx/PcxRowDecoder.h"

struct PictureStream {
    int Fd = -1;
    PcxRowDecoder Decoder;
    // Reads of this size stay in the processor's cache until they are
    // decoded; the window grows past it only for a row that needs more.
    size_t WindowBytes = size_t(1) << 18;
    std::vector<unsigned char> Window; // the scan line bytes read and not yet decoded
    size_t NextOffset = 0;             // the file's next byte to read into Window
    bool ReadFailed = false;
    bool OutOfMemory = false; // a row too long for any window that could be had

    PictureStream() = default;
    PictureStream(const PictureStream&) = delete;
    PictureStream& operator=(const PictureStream&) = delete;
    ~PictureStream();
};

enum class StreamOpening {
    Opened,
    Failed,    // error says why: the file cannot be read or is not a PCX picture
    MultiPage, // a DCX file: its pages are read another way
};

StreamOpening OpenPictureStream(const MatchedFile& file, PictureStream& stream, std::string& error);

// The next row's scan line (Decoder.Line.size() bytes) into line, as
// ReadNextPcxLine; Decoder.Expander turns it into RGB.
bool NextStreamLine(PictureStream& stream, unsigned char* line);

// After the last row, as PcxRowsWarning; also says when reading failed.
std::string PictureStreamWarning(const PictureStream& stream);
