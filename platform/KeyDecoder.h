// Turns the bytes a terminal sends for key presses into PC keys: a plain key is
// its character code, an extended key (arrows, function keys, Home ...) is 00h
// followed by its PC scan code. Fed bytes and told when a pause has passed, so
// it can be driven without a terminal.
#pragma once

#include <deque>
#include <string>

struct PcKey {
    unsigned char Code; // character code, 0 for an extended key
    unsigned char Scan; // PC scan code of an extended key, 0 otherwise
};

class KeyDecoder {
  public:
    // How long a lone Esc waits for the rest of an escape sequence.
    static constexpr int EscapePauseMs = 40;

    void Feed(const char* bytes, size_t count);
    // Takes the next whole key, if one is complete.
    bool Next(PcKey& key);
    // True while the bytes held are the start of an escape sequence.
    bool Waiting() const { return !Pending.empty(); }
    // The pause passed: what is held is a lone Esc (and what follows it).
    void PauseElapsed();

  private:
    void Decode();
    bool DecodeEscape();
    bool DecodeUtf8();

    std::string Pending;
    std::deque<PcKey> Keys;
};
