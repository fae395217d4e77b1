// Between the interpreter's own word lists and the standard containers the
// tests compare with.
#pragma once

#include <string>
#include <vector>

#include "interpreter/WordList.h"

inline std::vector<std::string> Words(const WordList& list) {
    std::vector<std::string> words;
    for (const char* word = list.First(); word; word = list.Next(word))
        words.emplace_back(word);
    return words;
}

inline void AddWords(WordList& list, const std::vector<std::string>& words) {
    for (const std::string& word : words)
        list.Add(word.c_str());
}
