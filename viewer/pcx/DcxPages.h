// DCX: a multi-page container of PCX images. The magic 0x3ADE68B1, then up
// to 1023 little-endian 32-bit page offsets, closed by a zero.
#pragma once

#include <cstddef>
#include <string>
#include <utility>
#include <vector>

// All of a page table that is ever read: the magic and 1023 offsets.
constexpr size_t DcxTableBytes = 4 + 4 * 1023;

bool IsDcx(const unsigned char* data, size_t size);

// The byte ranges (start, length) of each page in table order, from the
// file's first tableSize bytes (DcxTableBytes are enough) and checked against
// the file's size; false + error when the page table is broken. A page runs
// to the next page that starts after it, the last one to the end of the file.
bool ListDcxPages(const unsigned char* table, size_t tableSize, size_t fileSize,
                  std::vector<std::pair<size_t, size_t>>& pages, std::string& error);
