#include <deque>

#include "platform/KeyDecoder.h"
#include "platform/Keyboard.h"
#include "platform/Platform.h"
#include "platform/posix/Terminal.h"
#include "platform/posix/TerminalKeys.h"

namespace {

// How long one look at the keyboard may block: short enough to feel instant,
// long enough that a polling loop does not spin the CPU.
constexpr int PollIntervalMs = 10;

KeyDecoder Decoder;
std::deque<unsigned char> KeyboardBuffer; // bytes as function 06h hands them out
bool InputClosed = false;

void MoveDecodedKeysToBuffer() {
    PcKey key;
    while (Decoder.Next(key)) {
        KeyboardBuffer.push_back(key.Code);
        if (key.Code == 0)
            KeyboardBuffer.push_back(key.Scan);
    }
}

void ReadTerminal(int timeoutMs) {
    if (!ReadTerminalKeys(Decoder, timeoutMs))
        InputClosed = true;
    MoveDecodedKeysToBuffer();
}

int TakeBufferedByte() {
    int byte = KeyboardBuffer.front();
    KeyboardBuffer.pop_front();
    return byte;
}

// What the signals recorded meanwhile ask for: to end, or to stop for a
// while (the screen is drawn again in full once the program goes on).
void ActOnSignals() {
    TerminalLeaveOnSignal();
    TerminalSuspendIfAsked();
}

} // namespace

int KeyboardDirectInput() {
    ActOnSignals();
    if (!KeyboardBuffer.empty())
        return TakeBufferedByte();
    if (KeyboardClosed())
        return -1;
    // Whoever looks for a key is about to wait: show what was drawn first. A
    // look right after new output does not wait, so that a key pressed once
    // the new screen is visible is never taken for one typed ahead.
    bool justDrawn = DisplayPresent();
    ReadTerminal(justDrawn ? 0 : PollIntervalMs);
    ActOnSignals();
    return KeyboardBuffer.empty() ? -1 : TakeBufferedByte();
}

bool KeyboardClosed() {
    return KeyboardBuffer.empty() && (InputClosed || !TerminalIsOpen());
}
