// Decoding a PCX picture one row at a time, so a writer can pass the rows on
// without holding the whole picture (DecodePcx is built on it).
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "viewer/pcx/PcxColours.h"
#include "viewer/pcx/PcxHeader.h"
#include "viewer/pcx/PcxPixels.h"
#include "viewer/pcx/PcxScanLines.h"

struct PcxRowDecoder {
    PcxHeader Header;
    PcxPalette Palette{};
    bool VgaPalette = false; // the palette came from the end of the file
    const unsigned char* File = nullptr;
    size_t FileSize = 0;
    PcxScanLineReader Reader;
    PcxRowExpander Expander;
    std::vector<unsigned char> Line;
    int RowsDone = 0;
};

// Reads the header and the colours of the PCX image in data, which must stay
// in place while rows are decoded. False with a short lower-case reason, as
// for DecodePcx.
bool StartPcxRows(const unsigned char* data, size_t size, PcxRowDecoder& decoder,
                  std::string& error);

// Width * 3 bytes of RGB for the next row, top to bottom. False once the
// picture is complete or its data has ended; rgb is then left as it was.
bool DecodeNextPcxRow(PcxRowDecoder& decoder, unsigned char* rgb);

// After the last row: what the picture's reader should be told (rows the data
// never reached, an 8-bit picture shown in grey), or "".
std::string PcxRowsWarning(const PcxRowDecoder& decoder);
