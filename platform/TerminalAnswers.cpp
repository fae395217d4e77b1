#include "platform/TerminalAnswers.h"

namespace {

constexpr char Esc = '\x1b';
constexpr char Bel = '\a';
// Longer than any answer asked for: held bytes beyond these are not one.
constexpr size_t MaxCsi = 64;
constexpr size_t MaxControlString = 1024;
constexpr size_t MaxVersion = 200;
constexpr int MaxNumber = 100000;

// The numbers of a CSI's parameters, "62;4;22" as 62, 4, 22; false on
// anything but digits and semicolons, or a number too large.
template <class Each> bool ForEachNumber(const std::string& parameters, Each&& each) {
    int number = 0;
    bool digits = false;
    for (size_t i = 0; i <= parameters.size(); ++i) {
        if (i == parameters.size() || parameters[i] == ';') {
            each(digits ? number : -1);
            number = 0;
            digits = false;
            continue;
        }
        const char c = parameters[i];
        if (c < '0' || c > '9' || number > MaxNumber)
            return false;
        number = number * 10 + (c - '0');
        digits = true;
    }
    return true;
}

bool StartsWith(const std::string& text, const char* start) {
    return text.rfind(start, 0) == 0;
}

} // namespace

void TerminalAnswerParser::Listen() {
    Expecting = true;
    Heard = TerminalAnswers();
}

void TerminalAnswerParser::Feed(const char* bytes, size_t count) {
    Pending.append(bytes, count);
    Parse();
}

void TerminalAnswerParser::PauseElapsed() {
    Keys += Pending;
    Pending.clear();
}

std::string TerminalAnswerParser::TakeKeys() {
    std::string keys;
    keys.swap(Keys);
    return keys;
}

void TerminalAnswerParser::PassOn(size_t count) {
    Keys.append(Pending, 0, count);
    Pending.erase(0, count);
}

void TerminalAnswerParser::Take(size_t count) {
    Pending.erase(0, count);
}

void TerminalAnswerParser::Parse() {
    while (!Pending.empty()) {
        if (!Expecting) {
            PassOn(Pending.size());
            return;
        }
        const size_t escape = Pending.find(Esc);
        if (escape != 0) {
            PassOn(escape == std::string::npos ? Pending.size() : escape);
            continue;
        }
        if (!ParseEscape())
            return;
    }
}

bool TerminalAnswerParser::ParseEscape() {
    if (Pending.size() < 2)
        return false;
    const char kind = Pending[1];
    if (kind == '_' || kind == 'P' || kind == ']')
        return ParseControlString();
    if (kind == '[')
        return ParseCsi();
    PassOn(1); // Esc before a key: Alt, or the Esc key itself
    return true;
}

// APC (ESC _), DCS (ESC P) and OSC (ESC ]) run to ESC \ or BEL. The kitty
// graphics answer is an APC, XTVERSION's a DCS; others are dropped.
bool TerminalAnswerParser::ParseControlString() {
    size_t end = 2;
    size_t terminator = 0;
    for (; end < Pending.size(); ++end) {
        if (Pending[end] == Bel) {
            terminator = 1;
            break;
        }
        if (Pending[end] == Esc && end + 1 < Pending.size() && Pending[end + 1] == '\\') {
            terminator = 2;
            break;
        }
    }
    if (terminator == 0) {
        if (Pending.size() < MaxControlString)
            return false;
        PassOn(1); // no answer is that long: keys after all
        return true;
    }
    const char kind = Pending[1];
    const std::string body = Pending.substr(2, end - 2);
    if (kind == '_' && StartsWith(body, "G")) {
        const size_t message = body.find(';');
        if (body.find("i=31") < message && message != std::string::npos &&
            body.compare(message + 1, std::string::npos, "OK") == 0)
            Heard.KittyGraphics = true;
    }
    if (kind == 'P' && StartsWith(body, ">|"))
        Heard.Version = body.substr(2, MaxVersion);
    Take(end + terminator);
    return true;
}

// The device attributes (CSI ? ... c) end the answers; the cell size is
// CSI 6 ; height ; width t. Any other CSI is a key (arrows, function keys).
bool TerminalAnswerParser::ParseCsi() {
    size_t end = 2;
    while (end < Pending.size() && (static_cast<unsigned char>(Pending[end]) < 0x40 ||
                                    static_cast<unsigned char>(Pending[end]) > 0x7E))
        ++end;
    if (end >= Pending.size()) {
        if (Pending.size() < MaxCsi)
            return false;
        PassOn(1);
        return true;
    }
    const char final = Pending[end];
    const std::string parameters = Pending.substr(2, end - 2);
    if (final == 'c' && StartsWith(parameters, "?")) {
        bool sixel = false;
        if (ForEachNumber(parameters.substr(1),
                          [&](int number) { sixel = sixel || number == 4; })) {
            Heard.Answered = true;
            Heard.Sixel = sixel;
            Take(end + 1);
            Expecting = false;
            return true;
        }
    }
    if (final == 't' && StartsWith(parameters, "6;")) {
        int numbers[3] = {0, 0, 0};
        int count = 0;
        const bool numeric = ForEachNumber(parameters, [&](int number) {
            if (count < 3)
                numbers[count] = number;
            ++count;
        });
        if (numeric && count == 3) {
            if (numbers[1] > 0 && numbers[2] > 0) {
                Heard.CellHeight = numbers[1];
                Heard.CellWidth = numbers[2];
            }
            Take(end + 1);
            return true;
        }
    }
    PassOn(end + 1);
    return true;
}
