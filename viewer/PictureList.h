// Reading picture files: a part of one at an offset, within a limit on their
// size; and telling a DCX file by its name.
#pragma once

#include <cstddef>
#include <string>

// Larger files are refused before reading: no picture within PcxMaxPixels needs more.
constexpr size_t MaxPictureFileBytes = size_t(1) << 30;

// The reason a file of more than limit bytes is refused.
std::string FileTooLarge(size_t limit);

// Up to size bytes of the file at offset; fewer only at its end or when a
// read fails (failed is then set).
size_t ReadFileAt(int fd, unsigned char* into, size_t size, size_t offset, bool& failed);

// A name ending in .DCX, in any case: a multi-page file whatever it holds.
bool NamedLikeDcx(const std::string& name);
