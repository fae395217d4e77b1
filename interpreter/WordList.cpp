/*
 * Appends words to one buffer and walks it by address, so a word's own pointer is all the position
 * a caller keeps.
 */
#include "interpreter/WordList.h"

#include <string.h>

void WordList::Add(const char* word, size_t length) {
    Bytes.Append(word, length);
    Bytes.Append('\0');
    ++Words;
}

void WordList::Add(const char* word) {
    Add(word, strlen(word));
}

void WordList::Swap(WordList& other) {
    Bytes.Swap(other.Bytes);
    size_t words = Words;
    Words = other.Words;
    other.Words = words;
}

const char* WordList::First() const {
    return Words > 0 ? Bytes.CString() : nullptr;
}

const char* WordList::Next(const char* word) const {
    // Steps over the word and its NUL: from "ab" at offset 0 to offset 3.
    const char* next = word + strlen(word) + 1;
    return next < Bytes.CString() + Bytes.Size() ? next : nullptr;
}
