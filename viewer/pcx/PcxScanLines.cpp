#include "viewer/pcx/PcxScanLines.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

namespace {

bool ReadStoredLine(PcxScanLineReader& reader, unsigned char* line, size_t length) {
    if (reader.Size - reader.Position < length) {
        reader.Position = reader.Size;
        return false;
    }
    std::memcpy(line, reader.Data + reader.Position, length);
    reader.Position += length;
    return true;
}

// Bit 7 of each of eight bytes that is a count: both its top bits set.
inline std::uint64_t CountBytes(std::uint64_t eight) {
    return eight & (eight << 1) & 0x8080808080808080u;
}

// The bytes before the first count among eight, in memory order.
inline size_t LiteralsBeforeCount(std::uint64_t eight) {
    std::uint64_t counts = CountBytes(eight);
    if (counts == 0)
        return 8;
#if __BYTE_ORDER__ == __ORDER_BIG_ENDIAN__
    return static_cast<size_t>(__builtin_clzll(counts)) / 8;
#else
    return static_cast<size_t>(__builtin_ctzll(counts)) / 8;
#endif
}

// Room the bulk loop keeps: eight literal bytes, then a run stored as 64
// bytes whatever its length.
constexpr size_t BulkRoom = 8 + 64;

// The bulk of a line, away from its end and from the end of the data, with
// no bound checked per byte. Each step copies eight bytes and keeps those
// before the first count among them, then stores the run that count starts:
// the bytes of photographs, where counts and literals mix at random, go
// through without a branch the processor has to guess per byte. Stores may
// reach past what was decoded, never past the room kept; the bytes decoded
// next overwrite them.
void DecodeBulk(const unsigned char*& next, const unsigned char* end, unsigned char* line,
                size_t& filled, size_t length) {
    while (length - filled >= BulkRoom && end - next >= 9) {
        std::uint64_t eight;
        std::memcpy(&eight, next, 8);
        std::memcpy(line + filled, &eight, 8);
        size_t literals = LiteralsBeforeCount(eight);
        filled += literals;
        next += literals;
        if (literals == 8)
            continue;
        size_t count = next[0] & 0x3F;
        std::uint64_t run = next[1] * 0x0101010101010101u;
        next += 2;
        std::memcpy(line + filled, &run, 8);
        std::memcpy(line + filled + 8, &run, 8);
        // Long runs are rare in photographs and common in drawings: either way
        // the processor mostly guesses this right.
        for (size_t done = 16; done < count; done += 8)
            std::memcpy(line + filled + done, &run, 8);
        filled += count;
    }
}

// A byte with its top two bits set is a count (its low six bits) for the byte
// after it; any other byte stands for itself.
bool ReadRleLine(PcxScanLineReader& reader, unsigned char* line, size_t length) {
    size_t filled = std::min(reader.RunLeft, length);
    std::memset(line, reader.RunValue, filled);
    reader.RunLeft -= filled;
    const unsigned char* next = reader.Data + reader.Position;
    const unsigned char* end = reader.Data + reader.Size;
    DecodeBulk(next, end, line, filled, length);
    while (filled < length && next != end) {
        unsigned char byte = *next++;
        if (byte < 0xC0) {
            line[filled++] = byte;
            continue;
        }
        if (next == end)
            break;
        size_t count = byte & 0x3F;
        unsigned char value = *next++;
        size_t room = length - filled;
        if (count > room) {
            reader.RunLeft = count - room;
            reader.RunValue = value;
            count = room;
        }
        std::memset(line + filled, value, count);
        filled += count;
    }
    reader.Position = static_cast<size_t>(next - reader.Data);
    if (filled < length) {
        reader.Position = reader.Size;
        return false;
    }
    return true;
}

} // namespace

bool ReadScanLine(PcxScanLineReader& reader, unsigned char* line, size_t length) {
    return reader.Rle ? ReadRleLine(reader, line, length) : ReadStoredLine(reader, line, length);
}
