// A growable run of bytes, always followed by a NUL so it can be handed to the
// system as a C string. The interpreter is built without the C++ library (see
// CMakeLists.txt), so this stands in for std::string.
#pragma once

#include <stddef.h>

class TextBuffer {
  public:
    TextBuffer() = default;
    explicit TextBuffer(const char* text) { Append(text); }
    TextBuffer(const TextBuffer&) = delete;
    TextBuffer& operator=(const TextBuffer&) = delete;
    ~TextBuffer();

    void Append(const char* text);
    void Append(const char* text, size_t length);
    void Append(char c);
    void Assign(const char* text);
    void Clear();
    void Swap(TextBuffer& other);

    // "" while nothing has been added; valid until the next change.
    const char* CString() const { return Bytes ? Bytes : ""; }
    size_t Size() const { return Length; }
    bool Empty() const { return Length == 0; }

  private:
    void MakeRoomFor(size_t extra);

    char* Bytes = nullptr;
    size_t Length = 0;
    size_t Capacity = 0;
};
