// Byte-string helpers with the edge rules the program relies on: positions are
// 1-based, out-of-range starts give the empty text, counts are cut to what is there.
#pragma once

#include <string>

#include "common/Ascii.h"
#include "common/Visible.h"

using Text = std::string;

// The part of text from the 1-based start; a start of 0 or beyond the end is empty.
inline Text Mid(const Text& text, int start) {
    if (start < 1 || start > static_cast<int>(text.size()))
        return Text();
    return text.substr(static_cast<size_t>(start - 1));
}

inline Text Mid(const Text& text, int start, int count) {
    if (count <= 0 || start < 1 || start > static_cast<int>(text.size()))
        return Text();
    return text.substr(static_cast<size_t>(start - 1), static_cast<size_t>(count));
}

inline Text Left(const Text& text, int count) {
    if (count <= 0)
        return Text();
    if (count >= static_cast<int>(text.size()))
        return text;
    return text.substr(0, static_cast<size_t>(count));
}

// 1-based position of the first occurrence of needle in text, 0 when absent.
inline int Instr(const Text& text, const Text& needle) {
    size_t at = text.find(needle);
    return at == Text::npos ? 0 : static_cast<int>(at) + 1;
}

inline Text UCase(Text text) {
    for (char& c : text)
        c = UpperAscii(c);
    return text;
}

// Names compared as FAT compared them: equal but for the case of a to z.
inline bool SameIgnoringCase(const Text& left, const Text& right) {
    if (left.size() != right.size())
        return false;
    for (size_t i = 0; i < left.size(); ++i)
        if (UpperAscii(left[i]) != UpperAscii(right[i]))
            return false;
    return true;
}

inline Text Space(int count) {
    return count > 0 ? Text(static_cast<size_t>(count), ' ') : Text();
}

// count copies of the first character of text.
inline Text StringOf(int count, const Text& text) {
    if (count <= 0 || text.empty())
        return Text();
    return Text(static_cast<size_t>(count), text[0]);
}

// text with its control characters made visible, for printing outside text.
inline Text VisibleText(const Text& text) {
    Text visible;
    AppendVisible(text.data(), text.size(),
                  [&visible](const char* bytes, size_t count) { visible.append(bytes, count); });
    return visible;
}
