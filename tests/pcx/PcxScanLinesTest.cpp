// Run-length streams read a scan line at a time: streams made of tokens
// drawn at random, in the mixes that photographs, drawings and odd writers
// make, long enough for the decoder's bulk path and cut into lines of every
// length around its block size. What each token stands for comes from the
// format; where each line ends in the stream follows from the tokens.
#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "viewer/pcx/PcxScanLines.h"

namespace {

using Bytes = std::vector<unsigned char>;

struct Stream {
    Bytes Coded;
    Bytes Decoded;
    std::vector<size_t> TokenEnds; // for each decoded byte, where its token ends in Coded
};

enum class Mix {
    Photograph, // counts every few bytes, mostly short runs
    Sparse,     // long stretches of literals between counts
    Drawing,    // long runs
    HighValues, // count after count, values of C0h and above
    EmptyRuns,  // runs of length zero among the rest
};

void AddRun(Stream& stream, size_t count, unsigned char value) {
    stream.Coded.push_back(static_cast<unsigned char>(0xC0 | count));
    stream.Coded.push_back(value);
    stream.Decoded.insert(stream.Decoded.end(), count, value);
    stream.TokenEnds.insert(stream.TokenEnds.end(), count, stream.Coded.size());
}

void AddLiteral(Stream& stream, unsigned char value) {
    stream.Coded.push_back(value);
    stream.Decoded.push_back(value);
    stream.TokenEnds.push_back(stream.Coded.size());
}

Stream MakeStream(Mix mix, size_t decodedBytes, std::uint32_t seed) {
    std::mt19937 random(seed);
    auto below = [&](unsigned limit) { return static_cast<unsigned>(random() % limit); };
    Stream stream;
    while (stream.Decoded.size() < decodedBytes) {
        const unsigned char anyValue = static_cast<unsigned char>(below(256));
        const unsigned char literal = static_cast<unsigned char>(below(0xC0));
        switch (mix) {
        case Mix::Photograph:
            if (below(3) == 0)
                AddRun(stream, 1 + below(4), anyValue);
            else
                AddLiteral(stream, literal);
            break;
        case Mix::Sparse:
            if (below(25) == 0)
                AddRun(stream, 1 + below(3), anyValue);
            else
                AddLiteral(stream, literal);
            break;
        case Mix::Drawing:
            if (below(8) == 0)
                AddLiteral(stream, literal);
            else
                AddRun(stream, 1 + below(63), anyValue);
            break;
        case Mix::HighValues:
            AddRun(stream, below(4), static_cast<unsigned char>(0xC0 | below(64)));
            break;
        case Mix::EmptyRuns:
            if (below(3) == 0)
                AddLiteral(stream, literal);
            else
                AddRun(stream, below(3) == 0 ? 0 : 1 + below(20), anyValue);
            break;
        }
    }
    return stream;
}

const char* MixName(Mix mix) {
    switch (mix) {
    case Mix::Photograph:
        return "photograph";
    case Mix::Sparse:
        return "sparse";
    case Mix::Drawing:
        return "drawing";
    case Mix::HighValues:
        return "high values";
    case Mix::EmptyRuns:
        return "empty runs";
    }
    return "";
}

// Every whole line, and where the stream is read up to after it: just past
// the token that ends it. The line after the last whole one fails and leaves
// the stream read to its end.
using LineReader = bool (*)(PcxScanLineReader&, unsigned char*, size_t);

void ExpectLines(LineReader read, const Stream& stream, size_t length, const std::string& what) {
    PcxScanLineReader reader;
    reader.Data = stream.Coded.data();
    reader.Size = stream.Coded.size();
    Bytes line(length);
    const size_t whole = stream.Decoded.size() / length;
    for (size_t index = 0; index < whole; ++index) {
        ASSERT_TRUE(read(reader, line.data(), length)) << what << ", line " << index;
        const auto first = stream.Decoded.begin() + static_cast<std::ptrdiff_t>(index * length);
        ASSERT_TRUE(std::equal(line.begin(), line.end(), first)) << what << ", line " << index;
        ASSERT_EQ(reader.Position, stream.TokenEnds[(index + 1) * length - 1])
            << what << ", line " << index;
    }
    EXPECT_FALSE(read(reader, line.data(), length)) << what;
    EXPECT_EQ(reader.Position, reader.Size) << what;
}

TEST(PcxScanLines, RunLengthStreamsOfEveryMixInLinesOfEveryLength) {
    const Mix mixes[] = {Mix::Photograph, Mix::Sparse, Mix::Drawing, Mix::HighValues,
                         Mix::EmptyRuns};
    const size_t lengths[] = {1, 7, 63, 64, 65, 127, 128, 129, 200, 333, 1000, 4000};
    std::uint32_t seed = 1;
    for (Mix mix : mixes) {
        for (size_t length : lengths) {
            // Not a whole number of lines, so the last one is cut short.
            const Stream stream = MakeStream(mix, 20 * length + length / 2 + 3, seed++);
            const std::string what =
                std::string(MixName(mix)) + ", lines of " + std::to_string(length);
            // The wide reader, and the plain one the fuzz target holds it to.
            ExpectLines(ReadScanLine, stream, length, what);
            ExpectLines(ReadScanLineByteByByte, stream, length, what + ", byte by byte");
        }
    }
}

} // namespace
