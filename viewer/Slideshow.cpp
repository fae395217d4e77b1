#include "viewer/Slideshow.h"

#include "platform/TerminalSequences.h"
#include "platform/posix/Terminal.h"
#include "platform/posix/TerminalKeys.h"
#include "platform/posix/TerminalQuery.h"
#include "viewer/ChafaRender.h"
#include "viewer/Fit.h"
#include "viewer/PictureList.h"

#include <algorithm>
#include <chrono>
#include <csignal>

namespace {

using Clock = std::chrono::steady_clock;

// The alternate screen keeps what the window showed before; the cursor is hidden meanwhile.
const std::string EnterShow = std::string(Sequence::EnterAlternateScreen) + Sequence::HideCursor +
                              Sequence::CursorHome + Sequence::ClearScreen;
const std::string LeaveShow =
    std::string(Sequence::ResetAttributes) + Sequence::LeaveAlternateScreen + Sequence::ShowCursor;

// Reads wake up at least this often, so a signal that lands on another thread
// (the renderer has workers) is still seen soon.
constexpr int PollSliceMs = 100;

constexpr unsigned char EscCode = 0x1B;
constexpr unsigned char CtrlCCode = 0x03;

enum class WaitResult { NextPicture, EndShow };

WindowGeometry CurrentWindow() {
    WindowGeometry window;
    if (!TerminalSize(window.Rows, window.Cols)) {
        window.Rows = 24;
        window.Cols = 80;
    }
    if (!TerminalCellPixels(window.CellWidth, window.CellHeight))
        window.CellWidth = window.CellHeight = 0;
    return window;
}

void DrawPicture(const ChafaRenderer& renderer, const PcxPicture& picture) {
    WindowGeometry window = CurrentWindow();
    renderer.CompleteWindow(window);
    WindowGeometry room = window;
    if (renderer.UsesGraphics() && room.Rows > 1)
        room.Rows -= 1;
    const CellArea area = FitPicture(picture.Width, picture.Height, room);
    // One write for the whole frame: a signal never leaves half a picture behind.
    TerminalWrite(renderer.Frame(picture, area, window));
}

int MillisecondsUntil(Clock::time_point moment) {
    auto left = std::chrono::duration_cast<std::chrono::milliseconds>(moment - Clock::now());
    return static_cast<int>(std::max<long long>(0, left.count()));
}

WaitResult WaitForNext(const ChafaRenderer& renderer, const PcxPicture& picture, int waitHundredths,
                       KeyDecoder& keys) {
    const bool timed = waitHundredths > 0;
    const Clock::time_point deadline =
        Clock::now() + std::chrono::milliseconds(static_cast<long long>(waitHundredths) * 10);
    for (;;) {
        if (TerminalPendingSignal())
            return WaitResult::EndShow;
        if (TerminalTakeResize())
            DrawPicture(renderer, picture);

        bool keyPressed = false;
        PcKey key;
        while (keys.Next(key)) {
            const KeyAction action = ActionOfKey(key);
            if (action == KeyAction::Interrupt)
                std::raise(SIGINT); // recorded by the handler: the same way out as a real one
            if (action != KeyAction::NextPicture)
                return WaitResult::EndShow;
            keyPressed = true;
        }
        if (keyPressed)
            return WaitResult::NextPicture;
        if (timed && MillisecondsUntil(deadline) == 0 && !keys.Waiting())
            return WaitResult::NextPicture;

        const int timeout =
            timed ? std::min(PollSliceMs, MillisecondsUntil(deadline)) : PollSliceMs;
        if (!ReadTerminalKeys(keys, timeout))
            return WaitResult::EndShow; // the terminal is gone: no key can come
    }
}

} // namespace

KeyAction ActionOfKey(const PcKey& key) {
    if (key.Code == CtrlCCode)
        return KeyAction::Interrupt;
    if (key.Code == EscCode || key.Code == 'q' || key.Code == 'Q')
        return KeyAction::EndShow;
    return KeyAction::NextPicture;
}

ShowOutcome RunSlideshow(const std::vector<MatchedFile>& files, int waitHundredths,
                         const OutputSwitches& switches, char** environment) {
    ShowOutcome outcome;
    if (!TerminalOpen()) {
        outcome.Status = 1;
        outcome.Messages.push_back(
            "No terminal to show pictures on (/o:FILE writes one to a file)");
        return outcome;
    }
    TerminalInstallSignalHandlers();
    TerminalEnterRaw();
    TerminalWrite(EnterShow);
    // Asked on the show's own screen: whatever a terminal makes of a question
    // it does not know goes with the first picture's clearing.
    KeyDecoder keys;
    const TerminalAnswers answers = NeedsAnswers(switches) ? AskTerminal(keys) : TerminalAnswers();
    const ChafaRenderer renderer(ChooseOutputMode(switches, answers, environment));

    PictureSequence pictures(files);
    int shown = 0;
    PcxPicture picture;
    std::string name;
    while (!TerminalPendingSignal() && pictures.Next(picture, name, outcome.Messages)) {
        if (TerminalPendingSignal())
            break;
        TerminalTakeResize(); // this drawing already uses the window's size
        DrawPicture(renderer, picture);
        ++shown;
        if (WaitForNext(renderer, picture, waitHundredths, keys) == WaitResult::EndShow)
            break;
    }

    TerminalWrite(renderer.Clear() + LeaveShow);
    TerminalRestore();
    if (shown == 0 && !TerminalPendingSignal()) {
        outcome.Status = 1;
        outcome.Messages.push_back("No picture could be shown");
    }
    return outcome;
}
