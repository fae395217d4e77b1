/*
 * Splits a DCX file into pages, each a start offset and a length, using the offset table at its
 * front. The offsets are read up to a zero, checked against the table's end and the file's size,
 * and then paired with lengths worked out from their neighbours. The table given may be just the
 * front of the file, as page data is never read here. On failure the page list is left empty.
 */
#include "viewer/pcx/DcxPages.h"

#include <algorithm>
#include <cstdint>

namespace {

constexpr std::uint32_t DcxMagic = 0x3ADE68B1;
constexpr size_t DcxMaxPages = 1023;

// Lowest byte first, whatever the host's order: B1 68 DE 3A gives 0x3ADE68B1.
std::uint32_t ReadLong(const unsigned char* at) {
    return std::uint32_t(at[0]) | std::uint32_t(at[1]) << 8 | std::uint32_t(at[2]) << 16 |
           std::uint32_t(at[3]) << 24;
}

// Reads the offsets up to the closing zero; after 1023 pages the table ends
// whatever follows. tableEnd is where the table's last entry read ends.
bool ReadPageOffsets(const unsigned char* data, size_t size, std::vector<size_t>& offsets,
                     size_t& tableEnd, std::string& error) {
    size_t at = 4;
    while (offsets.size() < DcxMaxPages) {
        // The subtraction cannot wrap: IsDcx has made sure of the first 4 bytes, and at moves on
        // only after this test.
        if (size - at < 4) {
            error = "dcx page table is cut short";
            return false;
        }
        std::uint32_t offset = ReadLong(data + at);
        at += 4;
        if (offset == 0)
            break;
        offsets.push_back(offset);
    }
    tableEnd = at;
    if (offsets.empty()) {
        error = "dcx file has no pages";
        return false;
    }
    return true;
}

} // namespace

bool IsDcx(const unsigned char* data, size_t size) {
    return size >= 4 && ReadLong(data) == DcxMagic;
}

bool ListDcxPages(const unsigned char* table, size_t tableSize, size_t fileSize,
                  std::vector<std::pair<size_t, size_t>>& pages, std::string& error) {
    pages.clear();
    tableSize = std::min(tableSize, fileSize);
    if (!IsDcx(table, tableSize)) {
        error = "not a dcx file";
        return false;
    }
    std::vector<size_t> offsets;
    size_t tableEnd = 0;
    if (!ReadPageOffsets(table, tableSize, offsets, tableEnd, error))
        return false;
    const size_t size = fileSize;
    for (size_t i = 0; i < offsets.size(); ++i) {
        if (offsets[i] < size && offsets[i] >= tableEnd)
            continue;
        error =
            "dcx page " + std::to_string(i + 1) + " starts at byte " + std::to_string(offsets[i]) +
            (offsets[i] >= size ? ", past the end of the file (" + std::to_string(size) + " bytes)"
                                : std::string(", inside the page table"));
        return false;
    }
    // Pages need not be stored in table order: each ends where the next page
    // after it in the file begins.
    std::vector<size_t> starts = offsets;
    std::sort(starts.begin(), starts.end());
    for (size_t offset : offsets) {
        // The first start strictly greater, so pages sharing an offset get the same length instead
        // of zero. Offsets 500, 100, 300 in a 900-byte file give lengths 400, 200, 200.
        auto next = std::upper_bound(starts.begin(), starts.end(), offset);
        size_t end = next == starts.end() ? size : *next;
        pages.emplace_back(offset, end - offset);
    }
    return true;
}
