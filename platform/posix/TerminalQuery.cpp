/*
 * Separates the terminal's answers from typed keys. Bytes read go through one shared parser,
 * Answers, and PassKeys hands on what it releases as keys. AskTerminal sends the questions and
 * reads until a deadline; afterwards ReadTerminalKeys keeps feeding the same parser, so its state
 * carries over from one read to the next.
 */
#include "platform/posix/TerminalQuery.h"

#include "platform/TerminalSequences.h"
#include "platform/posix/Terminal.h"

#include <algorithm>
#include <chrono>
#include <string>

namespace {

using Clock = std::chrono::steady_clock;

// Kept for the whole run: until the device attributes come it takes answers
// out of the input, however late they are.
TerminalAnswerParser Answers;

void PassKeys(KeyDecoder& keys) {
    const std::string typed = Answers.TakeKeys();
    if (!typed.empty())
        keys.Feed(typed.data(), typed.size());
}

// Fractions are cut off and a past moment gives 0: with 0.6 ms left AskTerminal stops. A negative
// timeout would make poll wait without end.
int MillisecondsUntil(Clock::time_point moment) {
    const auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(moment - Clock::now()).count();
    return static_cast<int>(std::max<long long>(0, left));
}

} // namespace

TerminalAnswers AskTerminal(KeyDecoder& keys, int waitMs) {
    if (!TerminalIsOpen())
        return TerminalAnswers();
    int cellWidth = 0, cellHeight = 0;
    std::string questions = std::string(Sequence::AskKittyGraphics) + Sequence::AskVersion;
    if (!TerminalCellPixels(cellWidth, cellHeight))
        questions += Sequence::AskCellSize;
    questions += Sequence::AskDeviceAttributes;

    Answers.Listen();
    TerminalWrite(questions);
    const Clock::time_point deadline = Clock::now() + std::chrono::milliseconds(waitMs);
    while (Answers.Listening() && !TerminalPendingSignal()) {
        const int left = MillisecondsUntil(deadline);
        if (left == 0)
            break;
        char bytes[512];
        const int count = TerminalRead(bytes, sizeof bytes, left);
        if (count < 0)
            break; // input closed: no answer can come
        // A count of 0 feeds nothing, and the loop looks at the deadline and the pending signal
        // again.
        Answers.Feed(bytes, static_cast<size_t>(count));
    }
    PassKeys(keys);
    TerminalAnswers answers = Answers.Answers();
    answers.Asked = true;
    return answers;
}

void FeedTerminalInput(KeyDecoder& keys, const char* bytes, size_t count) {
    Answers.Feed(bytes, count);
    PassKeys(keys);
}

bool TerminalInputHeld(const KeyDecoder& keys) {
    return keys.Waiting() || Answers.Holding();
}

void TerminalInputPaused(KeyDecoder& keys) {
    // The parser goes first: what it releases must reach keys before keys is told that the pause
    // is over.
    Answers.PauseElapsed();
    PassKeys(keys);
    keys.PauseElapsed();
}
