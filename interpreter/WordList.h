// Words kept in order in one buffer, each ended by a NUL: the arguments of a
// command, the folders to search, the names to try.
#pragma once

#include <stddef.h>

#include "interpreter/TextBuffer.h"

class WordList {
  public:
    void Add(const char* word, size_t length);
    void Add(const char* word);
    void Swap(WordList& other);

    size_t Count() const { return Words; }
    // The words in order: First(), then Next(word) until it gives nullptr.
    // Valid until the next Add.
    const char* First() const;
    const char* Next(const char* word) const;

  private:
    TextBuffer Bytes;
    size_t Words = 0;
};
