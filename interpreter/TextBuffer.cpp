#include "interpreter/TextBuffer.h"

#include <stdlib.h>
#include <string.h>
#include <unistd.h>

namespace {

const char OutOfMemoryMessage[] = "Not enough memory\n";
const int FailureStatus = 1;

// A few hundred bytes of text cannot be held: nothing sensible is left to do,
// so the interpreter ends the way it ends on any other failure (as the xmalloc
// of many tools does), and no caller has to carry a half-built name further.
[[noreturn]] void NotEnoughMemory() {
    ssize_t ignored = write(STDERR_FILENO, OutOfMemoryMessage, sizeof OutOfMemoryMessage - 1);
    (void)ignored;
    _exit(FailureStatus);
}

template <typename Value> void Exchange(Value& a, Value& b) {
    Value kept = a;
    a = b;
    b = kept;
}

} // namespace

TextBuffer::~TextBuffer() {
    free(Bytes);
}

void TextBuffer::MakeRoomFor(size_t extra) {
    if (extra < Capacity - Length)
        return;
    if (extra >= (static_cast<size_t>(-1) >> 1) - Length)
        NotEnoughMemory();
    size_t wanted = Length + extra + 1;
    size_t capacity = Capacity < 32 ? 32 : Capacity;
    while (capacity < wanted)
        capacity *= 2;
    char* bytes = static_cast<char*>(realloc(Bytes, capacity));
    if (!bytes)
        NotEnoughMemory();
    Bytes = bytes;
    Capacity = capacity;
}

void TextBuffer::Append(const char* text, size_t length) {
    MakeRoomFor(length);
    if (length > 0)
        memcpy(Bytes + Length, text, length);
    Length += length;
    Bytes[Length] = '\0';
}

void TextBuffer::Append(const char* text) {
    Append(text, strlen(text));
}

void TextBuffer::Append(char c) {
    Append(&c, 1);
}

void TextBuffer::Clear() {
    Length = 0;
    if (Bytes)
        Bytes[0] = '\0';
}

void TextBuffer::Assign(const char* text) {
    Clear();
    Append(text);
}

void TextBuffer::Swap(TextBuffer& other) {
    Exchange(Bytes, other.Bytes);
    Exchange(Length, other.Length);
    Exchange(Capacity, other.Capacity);
}
