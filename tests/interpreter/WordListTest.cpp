/*
 * Checks the interpreter's own text buffer and word list against the standard string and vector.
 * The buffer is grown one character at a time, then swapped and cleared; the list is filled and
 * read back through Words, which walks it from First to Next until null.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "interpreter/TextBuffer.h"
#include "interpreter/WordList.h"
#include "tests/interpreter/Words.h"

namespace {

TEST(TextBuffer, GrowsKeepingEveryByteAndTheEndingNul) {
    TextBuffer text;
    EXPECT_STREQ(text.CString(), "");
    std::string expected;
    // The letters repeat with a period of 26, so a byte lost or moved while growing shows up in
    // the comparison.
    for (int i = 0; i < 5000; ++i) {
        char c = static_cast<char>('a' + i % 26);
        text.Append(c);
        expected += c;
    }
    text.Append("tail");
    expected += "tail";
    EXPECT_EQ(text.Size(), expected.size());
    EXPECT_EQ(std::string(text.CString()), expected);

    TextBuffer other("short");
    other.Swap(text);
    EXPECT_STREQ(text.CString(), "short");
    EXPECT_EQ(std::string(other.CString()), expected);

    other.Clear();
    EXPECT_STREQ(other.CString(), "");
    EXPECT_TRUE(other.Empty());
}

TEST(WordList, KeepsOrderAndEmptyWords) {
    WordList list;
    EXPECT_EQ(list.First(), nullptr);
    list.Add("");
    // The length cuts the word, so "abc" with 2 is stored as "ab".
    list.Add("abc", 2);
    list.Add("");
    EXPECT_EQ(list.Count(), 3u);
    EXPECT_EQ(Words(list), (std::vector<std::string>{"", "ab", ""}));
}

} // namespace
