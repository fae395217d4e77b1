// Decoding a PCX picture one row at a time, so a writer can pass the rows on
// without holding the whole picture (DecodePcx is built on it).
#pragma once

#include <array>
#include <cstddef>
#include <functional>
#include <string>
#include <vector>

#include "viewer/pcx/PcxColours.h"
#include "viewer/pcx/PcxDecoder.h"
#include "viewer/pcx/PcxHeader.h"
#include "viewer/pcx/PcxPixels.h"
#include "viewer/pcx/PcxScanLines.h"

// The last bytes of an image: where an 8-bit picture keeps its palette.
constexpr size_t PcxTailBytes = 1 + 768;

struct PcxRowDecoder {
    PcxHeader Header;
    bool VgaPalette = false; // the palette came from the end of the image
    size_t ImageSize = 0;
    size_t DataEnd = 0; // where the scan lines end: before the palette, or at ImageSize
    std::array<unsigned char, PcxTailBytes> Tail{};
    size_t TailSize = 0; // the image's last TailSize bytes are in Tail
    // Reads the scan lines: the caller points it at the bytes from
    // PcxHeaderSize to DataEnd, all at once or a window at a time.
    PcxScanLineReader Reader;
    size_t ReaderStart = 0; // the offset in the image of Reader.Data[0]
    PcxRowExpander Expander;
    std::vector<unsigned char> Line;
    int RowsDone = 0;
};

// Reads the header and the colours of a PCX image of imageSize bytes from its
// first bytes (headerSize of them, PcxHeaderSize are enough) and its last ones
// (tailSize, up to PcxTailBytes). False with a short lower-case reason, as for
// DecodePcx. The Reader is left for the caller to point at the scan lines.
bool PreparePcxRows(const unsigned char* header, size_t headerSize, const unsigned char* tail,
                    size_t tailSize, size_t imageSize, PcxRowDecoder& decoder, std::string& error);

// The same for an image held whole in memory, which must stay in place while
// rows are decoded; the Reader is set.
bool StartPcxRows(const unsigned char* data, size_t size, PcxRowDecoder& decoder,
                  std::string& error);

// The next row's scan line, Line.size() bytes (all planes), into line: the
// first half of decoding a row. False once the picture is complete or the
// Reader's bytes have ended; line is then not a row.
bool ReadNextPcxLine(PcxRowDecoder& decoder, unsigned char* line);

// Both halves: Width * 3 bytes of RGB for the next row, top to bottom. False
// as for ReadNextPcxLine; rgb is then left as it was.
bool DecodeNextPcxRow(PcxRowDecoder& decoder, unsigned char* rgb);

// Every row of the picture, each scan line from nextLine (the next one into
// the buffer given, as ReadNextPcxLine): rows it never gives are black.
// Writes the picture once, front to back. Throws std::bad_alloc when the
// picture's memory cannot be had.
void DecodeAllPcxRows(PcxRowDecoder& decoder, const std::function<bool(unsigned char*)>& nextLine,
                      PcxPicture& picture);

// After the last row: what the picture's reader should be told (rows the data
// never reached, an 8-bit picture shown in grey), or "".
std::string PcxRowsWarning(const PcxRowDecoder& decoder);

// The reason given when the memory for a picture of header's size cannot be had.
std::string NotEnoughMemoryFor(const PcxHeader& header);
