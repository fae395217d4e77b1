// Byte-string helpers with the edge rules the program relies on: positions are
// 1-based, out-of-range starts give the empty text, counts are cut to what is there.
#pragma once

#include <string>

using Text = std::string;

// ASCII case rules, as FAT names and DOS words had them: only a to z change
// case, whatever the locale.
inline char UpperAscii(char c) {
    return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
}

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

// Outside text (file names, words of a command line) made safe to print on a
// terminal: every control character is written as a backslash and three octal
// digits, as `ls -b` does, so a name can not set the window title, the
// clipboard, colours or anything else. C0 controls and DEL are escaped, and so
// are the C1 controls (80h-9Fh) as UTF-8 writes them (C2h then 80h-9Fh).
inline Text VisibleText(const Text& text) {
    Text visible;
    auto escape = [&visible](unsigned char byte) {
        visible += '\\';
        visible += static_cast<char>('0' + (byte >> 6));
        visible += static_cast<char>('0' + ((byte >> 3) & 7));
        visible += static_cast<char>('0' + (byte & 7));
    };
    for (size_t i = 0; i < text.size(); ++i) {
        const unsigned char byte = static_cast<unsigned char>(text[i]);
        const bool c1 = byte == 0xC2 && i + 1 < text.size() &&
                        static_cast<unsigned char>(text[i + 1]) >= 0x80 &&
                        static_cast<unsigned char>(text[i + 1]) <= 0x9F;
        if (byte >= 0x20 && byte != 0x7F && !c1) {
            visible += text[i];
            continue;
        }
        escape(byte);
        if (c1)
            escape(static_cast<unsigned char>(text[++i]));
    }
    return visible;
}
