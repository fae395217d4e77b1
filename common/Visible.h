// Outside text (file names, words of a command line) made safe to print on a
// terminal: every control character is written as a backslash and three octal
// digits, as `ls -b` does, so a name can not set the window title, the
// clipboard, colours or anything else.
#pragma once

#include <stddef.h>

// Calls append(bytes, count) for the pieces of the visible form of text.
// C0 controls and DEL are escaped, and so are the C1 controls (80h-9Fh) as
// UTF-8 writes them (C2h followed by 80h-9Fh); everything else goes as it is.
template <class Append> void AppendVisible(const char* text, size_t length, Append&& append) {
    auto escape = [&append](unsigned char byte) {
        const char octal[4] = {'\\', static_cast<char>('0' + (byte >> 6)),
                               static_cast<char>('0' + ((byte >> 3) & 7)),
                               static_cast<char>('0' + (byte & 7))};
        append(octal, 4);
    };
    size_t plainFrom = 0;
    for (size_t i = 0; i < length; ++i) {
        const unsigned char byte = static_cast<unsigned char>(text[i]);
        const bool c1 = byte == 0xC2 && i + 1 < length &&
                        static_cast<unsigned char>(text[i + 1]) >= 0x80 &&
                        static_cast<unsigned char>(text[i + 1]) <= 0x9F;
        if (byte >= 0x20 && byte != 0x7F && !c1)
            continue;
        if (i > plainFrom)
            append(text + plainFrom, i - plainFrom);
        escape(byte);
        if (c1)
            escape(static_cast<unsigned char>(text[++i]));
        plainFrom = i + 1;
    }
    if (length > plainFrom)
        append(text + plainFrom, length - plainFrom);
}
