// Code page 437, the PC's character set, and its Unicode glyphs.
#pragma once

#include <string>

void AppendCp437AsUtf8(std::string& out, unsigned char byte);
// The code page 437 byte (20h and up) showing that code point, -1 when there is none.
int Cp437FromCodePoint(unsigned long codePoint);
