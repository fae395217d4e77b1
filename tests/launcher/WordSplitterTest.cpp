/*
 * Checks how a command tail is cut into words, up to a given capacity. The table goes through
 * Split, which has room for ten words; the last test calls SplitWords directly with room for two.
 */
#include <gtest/gtest.h>

#include <vector>

#include "launcher/WordSplitter.h"

namespace {

struct SplitCase {
    const char* Tail;
    std::vector<Text> Expected;
};

void PrintTo(const SplitCase& c, std::ostream* out) {
    *out << ::testing::PrintToString(std::string(c.Tail));
}

std::vector<Text> Split(const Text& tail) {
    Integer max = 10;
    Integer count = 0;
    std::vector<Text> words(10);
    SplitWords(tail, count, words, max);
    // The vector has its full size before the call, so it is cut to the count to keep unused slots
    // out of the comparison.
    words.resize(static_cast<size_t>(count));
    return words;
}

class WordSplitterTable : public ::testing::TestWithParam<SplitCase> {};

TEST_P(WordSplitterTable, SplitsTailIntoWords) {
    EXPECT_EQ(Split(GetParam().Tail), GetParam().Expected);
}

// Blanks, slashes and dashes separate words, and several in a row make no empty word. A tab is an
// ordinary character, so "T:5\tF:X" stays whole.
INSTANTIATE_TEST_SUITE_P(
    Tails, WordSplitterTable,
    ::testing::Values(SplitCase{"", {}}, SplitCase{"   //--", {}},
                      SplitCase{"/T:5//F:X.PCX-", {"T:5", "F:X.PCX"}},
                      SplitCase{"T:3 -T:3 /T:3", {"T:3", "T:3", "T:3"}},
                      SplitCase{"T:5\tF:X", {"T:5\tF:X"}},
                      SplitCase{"F:MY-PIC.PCX", {"F:MY", "PIC.PCX"}},
                      // The tenth word keeps only its first character; the rest is not looked at.
                      SplitCase{"A B C D E F G H I JKL M N",
                                {"A", "B", "C", "D", "E", "F", "G", "H", "I", "J"}},
                      SplitCase{"AA/BB/CC/DD/EE/FF/GG/HH/II/JJ",
                                {"AA", "BB", "CC", "DD", "EE", "FF", "GG", "HH", "II", "J"}}));

TEST(WordSplitter, StopsAtASmallerCapacity) {
    Integer max = 2;
    Integer count = 0;
    std::vector<Text> words(2);
    SplitWords("ONE TWO THREE", count, words, max);
    EXPECT_EQ(count, 2);
    EXPECT_EQ(words[0], "ONE");
    // The last slot takes one character, whatever the capacity: "TWO" becomes "T".
    EXPECT_EQ(words[1], "T");
}

} // namespace
