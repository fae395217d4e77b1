// The char* array that execve and posix_spawn take, pointing into words
// (which must outlive it), ended by a null pointer.
#pragma once

#include <string>
#include <vector>

inline std::vector<char*> ArgvPointers(std::vector<std::string>& words) {
    std::vector<char*> pointers;
    for (std::string& word : words)
        pointers.push_back(&word[0]);
    pointers.push_back(nullptr);
    return pointers;
}
