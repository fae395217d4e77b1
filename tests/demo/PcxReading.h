// A plain reading of a PCX file's header and scan lines, written from the
// format's definition, to check what the demo's writer produced.
#pragma once

#include "demo/PcxWriter.h"

#include <cstddef>

inline int HeaderWord(const PcxBytes& file, size_t at) {
    return file[at] | (file[at + 1] << 8);
}

// Undoes the run-length coding of count bytes from at; at ends past them.
// False when the data end first.
inline bool ExpandRunLength(const PcxBytes& file, size_t& at, size_t count, PcxBytes& output) {
    while (count > 0) {
        if (at >= file.size())
            return false;
        size_t run = 1;
        std::uint8_t value = file[at++];
        if (value >= 0xC0) {
            run = value & 0x3F;
            if (at >= file.size() || run > count)
                return false; // a run may not cross the end of a scan line
            value = file[at++];
        }
        output.insert(output.end(), run, value);
        count -= run;
    }
    return true;
}
