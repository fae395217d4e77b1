// /o:FILE: the first picture that decodes, written as a binary PPM instead of
// being shown. Needs no terminal.
#pragma once

#include "viewer/PatternMatch.h"

#include <string>
#include <vector>

#include <cstddef>

struct ByteSpan {
    const void* Data;
    size_t Size;
};

// Writes the parts one after another through a temporary file next to path,
// renamed into place only when complete, so a failed write never leaves half a
// picture under that name.
bool WriteFileAtomically(const std::string& path, const std::vector<ByteSpan>& parts,
                         std::string& error);

// Decodes the files in order and writes the first picture that decodes.
// Lines about pictures skipped or warned about go to messages. Returns the
// exit status: 0 when a picture was written.
int WriteFirstPicture(const std::vector<MatchedFile>& files, const std::string& path,
                      std::vector<std::string>& messages);
