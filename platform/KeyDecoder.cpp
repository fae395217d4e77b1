#include "platform/KeyDecoder.h"

#include "platform/Cp437.h"

namespace {

constexpr unsigned char Esc = 0x1B;
constexpr size_t MaxSequence = 32;
// A key the terminal sends as a sequence the PC keyboard has no scan code for:
// still one key press, an extended key without a scan code.
constexpr PcKey UnknownKey{0, 0};

unsigned char ScanOfLetter(char letter) {
    switch (letter) {
    case 'A':
        return ScanUp;
    case 'B':
        return ScanDown;
    case 'C':
        return ScanRight;
    case 'D':
        return ScanLeft;
    case 'H':
        return ScanHome;
    case 'F':
        return ScanEnd;
    case 'P':
        return ScanF1;
    case 'Q':
        return ScanF1 + 1;
    case 'R':
        return ScanF1 + 2;
    case 'S':
        return ScanF1 + 3;
    case 'Z':
        return ScanShiftTab;
    default:
        return 0;
    }
}

// The number before "~" in sequences such as ESC [ 5 ~ (PgUp) or ESC [ 15 ~ (F5).
unsigned char ScanOfTilde(int number) {
    switch (number) {
    case 1:
    case 7:
        return ScanHome;
    case 2:
        return ScanIns;
    case 3:
        return ScanDel;
    case 4:
    case 8:
        return ScanEnd;
    case 5:
        return ScanPgUp;
    case 6:
        return ScanPgDn;
    case 11:
    case 12:
    case 13:
    case 14:
    case 15:
        return static_cast<unsigned char>(ScanF1 + number - 11);
    case 17:
    case 18:
    case 19:
    case 20:
    case 21:
        return static_cast<unsigned char>(ScanF1 + 5 + number - 17);
    case 23:
        return ScanF11;
    case 24:
        return ScanF12;
    default:
        return 0;
    }
}

int LeadingNumber(const std::string& params) {
    int number = 0;
    for (char c : params) {
        if (c < '0' || c > '9')
            break;
        number = number * 10 + (c - '0');
        if (number > 1000)
            return 0;
    }
    return number;
}

} // namespace

void KeyDecoder::Feed(const char* bytes, size_t count) {
    Pending.append(bytes, count);
    Decode();
}

bool KeyDecoder::Next(PcKey& key) {
    if (Keys.empty())
        return false;
    key = Keys.front();
    Keys.pop_front();
    return true;
}

void KeyDecoder::PauseElapsed() {
    if (Pending.empty())
        return;
    // Whatever started the held bytes stands alone: a lone Esc, or a byte of a
    // broken UTF-8 sequence.
    unsigned char first = static_cast<unsigned char>(Pending[0]);
    Keys.push_back(PcKey{first == Esc ? Esc : static_cast<unsigned char>('?'), 0});
    Pending.erase(0, 1);
    Decode();
}

void KeyDecoder::Decode() {
    while (!Pending.empty()) {
        unsigned char first = static_cast<unsigned char>(Pending[0]);
        if (first == Esc) {
            if (!DecodeEscape())
                return;
            continue;
        }
        if (first >= 0x80) {
            if (!DecodeUtf8())
                return;
            continue;
        }
        // Terminals send DEL for the Backspace key; the PC key gives 08h.
        Keys.push_back(PcKey{first == 0x7F ? static_cast<unsigned char>(0x08) : first, 0});
        Pending.erase(0, 1);
    }
}

// Returns false while the sequence is still incomplete.
bool KeyDecoder::DecodeEscape() {
    if (Pending.size() < 2)
        return false;
    char kind = Pending[1];
    if (kind != '[' && kind != 'O') {
        // Esc followed by an ordinary byte (Alt+key): Esc, then the byte.
        Keys.push_back(PcKey{Esc, 0});
        Pending.erase(0, 1);
        return true;
    }
    if (kind == 'O') {
        if (Pending.size() < 3)
            return false;
        unsigned char scan = ScanOfLetter(Pending[2]);
        Keys.push_back(scan ? PcKey{0, scan} : UnknownKey);
        Pending.erase(0, 3);
        return true;
    }
    // Linux console function keys: ESC [ [ A to ESC [ [ E are F1 to F5.
    if (Pending.size() >= 3 && Pending[2] == '[') {
        if (Pending.size() < 4)
            return false;
        char letter = Pending[3];
        bool known = letter >= 'A' && letter <= 'E';
        Keys.push_back(known ? PcKey{0, static_cast<unsigned char>(ScanF1 + letter - 'A')}
                             : UnknownKey);
        Pending.erase(0, 4);
        return true;
    }
    // CSI: parameters and intermediates, then one final byte from 40h to 7Eh.
    size_t end = 2;
    while (end < Pending.size() && (static_cast<unsigned char>(Pending[end]) < 0x40 ||
                                    static_cast<unsigned char>(Pending[end]) > 0x7E))
        ++end;
    if (end >= Pending.size()) {
        if (Pending.size() < MaxSequence)
            return false;
        // A runaway sequence: one key press, nothing left behind.
        Keys.push_back(UnknownKey);
        Pending.clear();
        return true;
    }
    char final = Pending[end];
    std::string params = Pending.substr(2, end - 2);
    unsigned char scan = final == '~' ? ScanOfTilde(LeadingNumber(params)) : ScanOfLetter(final);
    Keys.push_back(scan ? PcKey{0, scan} : UnknownKey);
    Pending.erase(0, end + 1);
    return true;
}

bool KeyDecoder::DecodeUtf8() {
    unsigned char first = static_cast<unsigned char>(Pending[0]);
    size_t length = first >= 0xF0 ? 4 : first >= 0xE0 ? 3 : first >= 0xC0 ? 2 : 1;
    if (length == 1) {
        Keys.push_back(PcKey{'?', 0});
        Pending.erase(0, 1);
        return true;
    }
    if (Pending.size() < length)
        return false;
    unsigned long codePoint = first & (0x7F >> length);
    for (size_t i = 1; i < length; ++i)
        codePoint = (codePoint << 6) | (static_cast<unsigned char>(Pending[i]) & 0x3F);
    int byte = Cp437FromCodePoint(codePoint);
    Keys.push_back(PcKey{static_cast<unsigned char>(byte < 0 ? '?' : byte), 0});
    Pending.erase(0, length);
    return true;
}
