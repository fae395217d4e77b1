#include "viewer/pcx/PcxScanLines.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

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

// Bit k set when byte k of the 64 at block has both top bits set: a count,
// or the value of one.
inline std::uint64_t HighBytes(const unsigned char* block) {
    std::uint64_t high = 0;
#if defined(__SSE2__)
    const __m128i top = _mm_set1_epi8(static_cast<char>(0xC0));
    for (int part = 0; part < 4; ++part) {
        __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(block + 16 * part));
        const int bits = _mm_movemask_epi8(_mm_cmpeq_epi8(_mm_and_si128(bytes, top), top));
        high |= static_cast<std::uint64_t>(static_cast<std::uint16_t>(bits)) << (16 * part);
    }
#else
    for (int k = 0; k < 64; ++k)
        high |= static_cast<std::uint64_t>(block[k] >= 0xC0) << k;
#endif
    return high;
}

constexpr std::uint64_t EvenBits = 0x5555555555555555u;

// The counts among high bytes whose block starts on a token: any byte below
// C0h ends a token, so each unbroken stretch of high bytes starts on one and
// holds count, value, count, value... Adding a stretch's first bit carries
// through it, which picks out the stretches that start on even bits.
inline std::uint64_t CountsAmong(std::uint64_t high) {
    const std::uint64_t starts = high & ~(high << 1);
    const std::uint64_t fromEven = high & ~(high + (starts & EvenBits));
    return (fromEven & EvenBits) | (high & ~fromEven & ~EvenBits);
}

// Without a processor instruction for it, which x86-64 does not promise.
inline int BitsSet(std::uint64_t bits) {
    bits -= (bits >> 1) & EvenBits;
    bits = (bits & 0x3333333333333333u) + ((bits >> 2) & 0x3333333333333333u);
    bits = (bits + (bits >> 4)) & 0x0F0F0F0F0F0F0F0Fu;
    return static_cast<int>((bits * 0x0101010101010101u) >> 56);
}

// Input the bulk loop keeps: the 64-byte block and the 64-byte copies of
// literals that start in it.
constexpr size_t BulkInputRoom = 64 + 64;

// A block of 64 with fewer counts than this has mostly long gaps of literals
// between them.
constexpr int SparseCounts = 6;

// Copies bytes [0, count) of a gap of literals, count at most 64, storing at
// most 64. Gaps are copied whole when they are mostly long and in 16 bytes
// when mostly short, so that the processor seldom guesses wrong how long
// the next one is.
inline void CopyLiterals(unsigned char* to, const unsigned char* from, size_t count, bool sparse) {
    if (sparse) {
        std::memcpy(to, from, 64);
        return;
    }
    std::memcpy(to, from, 16);
    if (count > 16)
        std::memcpy(to + 16, from + 16, 48);
}

// Stores count copies of value in steps of 8; stores up to 8 more.
inline void StoreRun(unsigned char* to, unsigned char value, size_t count) {
    const std::uint64_t eight = value * 0x0101010101010101u;
    std::memcpy(to, &eight, 8);
    for (size_t done = 8; done < count; done += 8)
        std::memcpy(to + done, &eight, 8);
}

// Where the bulk loop has got to: Literals is on a token boundary, and the
// bytes from there on not yet stored are literals.
struct BulkCursor {
    const unsigned char* Literals;
    unsigned char* Out;
    const unsigned char* LineEnd;
};

// Stores the tokens of one block, given whether it starts with the value of
// the last block's last count. False, the cursor on a token boundary, once
// the line has too little room left for the next token's stores.
inline bool DecodeBlock(const unsigned char* block, std::uint64_t& valueFirst, BulkCursor& cursor) {
    std::uint64_t counts = CountsAmong(HighBytes(block) & ~valueFirst);
    valueFirst = counts >> 63;
    const bool sparse = BitsSet(counts) < SparseCounts;
    for (; counts != 0; counts &= counts - 1) {
        const unsigned char* count = block + __builtin_ctzll(counts);
        const size_t gap = static_cast<size_t>(count - cursor.Literals);
        const size_t run = count[0] & 0x3F;
        if (static_cast<size_t>(cursor.LineEnd - cursor.Out) < 64 + run + 8)
            return false;
        CopyLiterals(cursor.Out, cursor.Literals, gap, sparse);
        StoreRun(cursor.Out + gap, count[1], run);
        cursor.Out += gap + run;
        cursor.Literals = count + 2;
    }
    // Whatever is left of the block is literals.
    const unsigned char* blockEnd = block + 64;
    if (cursor.Literals >= blockEnd)
        return true;
    const size_t gap = static_cast<size_t>(blockEnd - cursor.Literals);
    if (static_cast<size_t>(cursor.LineEnd - cursor.Out) < 64)
        return false;
    CopyLiterals(cursor.Out, cursor.Literals, gap, sparse);
    cursor.Out += gap;
    cursor.Literals = blockEnd;
    return true;
}

// The bulk of a line, away from its end and from the end of the data. The
// counts of 64 bytes at a time are found at once, so no step waits for the
// one before it to learn where its token starts, and each count's literals
// and run are stored in a few wide stores. Stores may reach past what was
// decoded, never past the line; the bytes decoded next overwrite them.
// Stops on a token boundary.
void DecodeBulk(const unsigned char*& next, const unsigned char* end, unsigned char* line,
                size_t& filled, size_t length) {
    BulkCursor cursor{next, line + filled, line + length};
    std::uint64_t valueFirst = 0;
    for (const unsigned char* block = next; static_cast<size_t>(end - block) >= BulkInputRoom;
         block += 64) {
        if (!DecodeBlock(block, valueFirst, cursor))
            break;
    }
    next = cursor.Literals;
    filled = static_cast<size_t>(cursor.Out - line);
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

bool ReadScanLineByteByByte(PcxScanLineReader& reader, unsigned char* line, size_t length) {
    if (!reader.Rle)
        return ReadStoredLine(reader, line, length);
    size_t filled = std::min(reader.RunLeft, length);
    std::memset(line, reader.RunValue, filled);
    reader.RunLeft -= filled;
    while (filled < length && reader.Position < reader.Size) {
        const unsigned char byte = reader.Data[reader.Position++];
        if (byte < 0xC0) {
            line[filled++] = byte;
            continue;
        }
        if (reader.Position == reader.Size)
            break;
        const unsigned char value = reader.Data[reader.Position++];
        const size_t count = std::min<size_t>(byte & 0x3F, length - filled);
        reader.RunLeft = (byte & 0x3F) - count;
        reader.RunValue = value;
        std::memset(line + filled, value, count);
        filled += count;
    }
    if (filled == length)
        return true;
    reader.Position = reader.Size;
    return false;
}
