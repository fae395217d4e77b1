// ASCII case rules, as FAT names and DOS words had them: only a to z change
// case, whatever the locale.
#pragma once

inline char UpperAscii(char c) {
    return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
}

// Equal but for the case of a to z.
inline bool SameIgnoringCase(const char* left, const char* right) {
    for (; *left != '\0' && *right != '\0'; ++left, ++right)
        if (UpperAscii(*left) != UpperAscii(*right))
            return false;
    return *left == *right;
}
