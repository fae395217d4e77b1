// Reading a PCX picture's scan lines one after another from its data, RLE
// (encoding 1) or stored as they are (encoding 0).
#pragma once

#include <cstddef>

// A run may cross the end of a scan line (or of a plane's part of it), as
// some writers encode the picture as one stream: what is left of it goes on
// into the next line.
struct PcxScanLineReader {
    const unsigned char* Data = nullptr;
    size_t Size = 0;
    bool Rle = true;
    size_t Position = 0; // next unread byte, never past Size
    size_t RunLeft = 0;
    unsigned char RunValue = 0;
};

// Fills line[0, length). False when the data ends first; the line is then
// incomplete and Position is Size. Run-length data is read 64 bytes at a time
// away from the ends of the line and of the data: that halves the time /o:
// takes for a large picture and makes a large picture show a third sooner.
bool ReadScanLine(PcxScanLineReader& reader, unsigned char* line, size_t length);

// The same, one byte at a time: the plain reading that ReadScanLine must
// match byte for byte, in the tests and under the fuzzer.
bool ReadScanLineByteByByte(PcxScanLineReader& reader, unsigned char* line, size_t length);
