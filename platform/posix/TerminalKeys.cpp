#include "platform/posix/TerminalKeys.h"

#include "platform/posix/Terminal.h"

bool ReadTerminalKeys(KeyDecoder& keys, int timeoutMs) {
    char bytes[256];
    const bool waitingForSequence = keys.Waiting();
    const int count = TerminalRead(bytes, sizeof bytes,
                                   waitingForSequence ? KeyDecoder::EscapePauseMs : timeoutMs);
    if (count > 0)
        keys.Feed(bytes, static_cast<size_t>(count));
    else if (waitingForSequence)
        keys.PauseElapsed();
    return count >= 0;
}
