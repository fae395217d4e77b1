// Turns the bytes a terminal sends for key presses into PC keys: a plain key is
// its character code, an extended key (arrows, function keys, Home ...) is 00h
// followed by its PC scan code. Fed bytes and told when a pause has passed, so
// it can be driven without a terminal.
#pragma once

#include <deque>
#include <string>

// Scan codes of the PC keyboard for the keys terminals send as sequences.
constexpr unsigned char ScanF1 = 0x3B, ScanHome = 0x47, ScanUp = 0x48, ScanPgUp = 0x49,
                        ScanLeft = 0x4B, ScanRight = 0x4D, ScanEnd = 0x4F, ScanDown = 0x50,
                        ScanPgDn = 0x51, ScanIns = 0x52, ScanDel = 0x53, ScanF11 = 0x85,
                        ScanF12 = 0x86, ScanShiftTab = 0x0F;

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
