/*
 * Makes one timed read and sends the bytes through the answer filter; when held bytes get no
 * continuation they are released, even if the input has just closed.
 */
#include "platform/posix/TerminalKeys.h"

#include "platform/posix/Terminal.h"
#include "platform/posix/TerminalQuery.h"

bool ReadTerminalKeys(KeyDecoder& keys, int timeoutMs) {
    char bytes[256];
    const bool waitingForSequence = TerminalInputHeld(keys);
    const int count = TerminalRead(bytes, sizeof bytes,
                                   waitingForSequence ? KeyDecoder::EscapePauseMs : timeoutMs);
    if (count > 0)
        FeedTerminalInput(keys, bytes, static_cast<size_t>(count));
    else if (waitingForSequence)
        TerminalInputPaused(keys);
    return count >= 0;
}
