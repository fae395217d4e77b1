/*
 * Feeds terminal input to KeyDecoder and compares the PC keys that come out. Decode flattens the
 * keys into a string, so one comparison checks their values, number and order. The table covers
 * input that is complete in itself. The tests after it cover sequences that stop short, which the
 * decoder holds until more bytes are fed, PauseElapsed is called or the sequence grows too long.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/KeyDecoder.h"

namespace {

// Keys written as bytes the way direct console input hands them out.
std::string Decode(const std::string& input, bool pause = false) {
    KeyDecoder decoder;
    decoder.Feed(input.data(), input.size());
    // Has to come between feeding and draining, since it releases bytes the decoder is still
    // holding.
    if (pause)
        decoder.PauseElapsed();
    std::string keys;
    PcKey key;
    while (decoder.Next(key)) {
        keys += static_cast<char>(key.Code);
        // A key without a character adds two bytes, zero and its scan code: the up arrow becomes
        // 00 48.
        if (key.Code == 0)
            keys += static_cast<char>(key.Scan);
    }
    return keys;
}

std::string Extended(unsigned char scan) {
    // Built by count because a "\0" literal would convert to an empty string.
    return std::string(1, '\0') + static_cast<char>(scan);
}

struct DecodeCase {
    std::string Input;
    std::string Keys;
};

void PrintTo(const DecodeCase& c, std::ostream* out) {
    *out << ::testing::PrintToString(c.Input);
}

class KeyDecoderTable : public ::testing::TestWithParam<DecodeCase> {};

TEST_P(KeyDecoderTable, DecodesTerminalBytesIntoPcKeys) {
    EXPECT_EQ(Decode(GetParam().Input), GetParam().Keys);
}

// Terminals send several forms of one key, and they must agree: ESC [ A, ESC O A and, with a
// modifier, ESC [ 1;5A all give scan code 48h. UTF-8 characters become their code page 437 bytes,
// such as 82h for é, and "?" where that page has none, as for the euro sign.
INSTANTIATE_TEST_SUITE_P(
    Sequences, KeyDecoderTable,
    ::testing::Values(DecodeCase{"a\r\x03", "a\r\x03"}, DecodeCase{"\x7f", "\x08"},
                      DecodeCase{"\x1b[A\x1b[B\x1b[C\x1b[D",
                                 Extended(0x48) + Extended(0x50) + Extended(0x4D) + Extended(0x4B)},
                      DecodeCase{"\x1bOA\x1bOH\x1bOF",
                                 Extended(0x48) + Extended(0x47) + Extended(0x4F)},
                      DecodeCase{"\x1bOP\x1bOS", Extended(0x3B) + Extended(0x3E)},
                      DecodeCase{"\x1b[15~\x1b[21~\x1b[23~\x1b[24~",
                                 Extended(0x3F) + Extended(0x44) + Extended(0x85) + Extended(0x86)},
                      DecodeCase{"\x1b[2~\x1b[3~\x1b[5~\x1b[6~\x1b[1~\x1b[4~",
                                 Extended(0x52) + Extended(0x53) + Extended(0x49) + Extended(0x51) +
                                     Extended(0x47) + Extended(0x4F)},
                      DecodeCase{"\x1b[1;5A", Extended(0x48)},
                      DecodeCase{"\x1b[[A", Extended(0x3B)},
                      // An unknown sequence is still one key and leaves nothing behind.
                      DecodeCase{"\x1b[99~x", Extended(0) + "x"}, DecodeCase{"\x1bx", "\x1bx"},
                      DecodeCase{"\xc3\xa9", "\x82"}, DecodeCase{"\xe2\x96\x88", "\xdb"},
                      DecodeCase{"\xe2\x82\xac", "?"}));

// The Escape key sends the same byte that starts every sequence, so only a pause can tell them
// apart. Waiting is how the caller learns that one is needed.
TEST(KeyDecoder, LoneEscapeWaitsForThePause) {
    KeyDecoder decoder;
    decoder.Feed("\x1b", 1);
    PcKey key;
    EXPECT_FALSE(decoder.Next(key));
    EXPECT_TRUE(decoder.Waiting());
    decoder.PauseElapsed();
    ASSERT_TRUE(decoder.Next(key));
    EXPECT_EQ(key.Code, 0x1B);
    EXPECT_FALSE(decoder.Waiting());
}

// ESC [ 1 5 ~ is cut inside its number. No key may come out before the final "~", and then exactly
// the one that unsplit input gives, 3Fh.
TEST(KeyDecoder, SequenceSplitAcrossReadsIsOneKey) {
    KeyDecoder decoder;
    decoder.Feed("\x1b[", 2);
    decoder.Feed("1", 1);
    PcKey key;
    EXPECT_FALSE(decoder.Next(key));
    decoder.Feed("5~", 2);
    ASSERT_TRUE(decoder.Next(key));
    EXPECT_EQ(key.Code, 0);
    EXPECT_EQ(key.Scan, 0x3F);
}

// The bytes are not lost or merged: they come out as two keys, Escape and "[".
TEST(KeyDecoder, PauseAfterAnIncompleteSequenceGivesItsBytes) {
    EXPECT_EQ(Decode("\x1b[", true), "\x1b[");
}

// The 42 bytes have no final letter or "~" and no pause is signalled, so the decoder must give up
// by itself. The whole run counts as one unknown key, 00 00, and none of its digits come out as
// typed keys.
TEST(KeyDecoder, RunawaySequenceIsDropped) {
    EXPECT_EQ(Decode("\x1b[" + std::string(40, '1')), Extended(0));
}

} // namespace
