/*
 * Walks the tail once, with inWord telling whether the next character extends a word or opens one.
 */
#include "launcher/WordSplitter.h"

namespace {

bool IsSeparator(char c) {
    return c == ' ' || c == '/' || c == '-';
}

} // namespace

void SplitWords(const Text& tail, Integer& count, std::vector<Text>& words, Integer& max) {
    count = 0;
    Integer inWord = False;
    const int length = static_cast<int>(tail.size());
    for (int c = 1; c <= length; ++c) {
        Text character = Mid(tail, c, 1);
        if (!IsSeparator(character[0])) {
            // Only a word's first character raises count, so " /T:5" is one word, with no empty
            // ones.
            if (inWord == False) {
                inWord = True;
                ++count;
            }
            words[static_cast<size_t>(count - 1)] += character;
        } else {
            inWord = False;
        }
        // Tested after the append, so count never passes max.
        if (count == max)
            break;
    }
}
