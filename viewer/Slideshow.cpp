#include "viewer/Slideshow.h"

#include "platform/TerminalSequences.h"
#include "platform/posix/Terminal.h"
#include "platform/posix/TerminalKeys.h"
#include "platform/posix/TerminalQuery.h"
#include "viewer/ChafaRender.h"
#include "viewer/Fit.h"
#include "viewer/InformationLine.h"
#include "viewer/PictureSequence.h"
#include "viewer/ShowKeys.h"
#include "viewer/ShowTerminal.h"

#include <algorithm>
#include <chrono>
#include <csignal>

namespace {

using Clock = std::chrono::steady_clock;

// Reads wake up at least this often, so a signal that lands on another thread
// (the renderer has workers) is still seen soon.
constexpr int PollSliceMs = 100;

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

int MillisecondsUntil(Clock::time_point moment) {
    auto left = std::chrono::duration_cast<std::chrono::milliseconds>(moment - Clock::now());
    return static_cast<int>(std::max<long long>(0, left.count()));
}

PictureFacts FactsOf(const PictureSequence& pictures, const PcxPicture& picture) {
    PictureFacts facts;
    facts.FileName = pictures.FileName();
    facts.PageNumber = pictures.PageNumber();
    facts.PageCount = pictures.PageCount();
    facts.Width = picture.Width;
    facts.Height = picture.Height;
    facts.FileNumber = pictures.FileNumber();
    facts.FileCount = pictures.FileCount();
    facts.Kind = PictureKind(pictures.Header());
    return facts;
}

// One show from its first picture to its end: the picture shown, the keys
// read, the time kept.
class Show {
  public:
    // typedAhead holds the keys pressed before the show began.
    Show(const ChafaRenderer& renderer, const std::vector<MatchedFile>& files, int waitHundredths,
         std::vector<std::string>& messages, const KeyDecoder& typedAhead)
        : Renderer(renderer), Pictures(files), WaitHundredths(waitHundredths), Messages(messages),
          Keys(typedAhead) {}

    // Until the last picture has passed, a key ends the show, a terminating
    // signal comes or the terminal goes.
    void Play();
    bool AnyShown() const { return Shown; }

  private:
    bool MoveTo(PictureMove move);
    bool Act(ShowAction action);
    void TogglePause();
    void Draw() const;
    std::string InformationBytes(const WindowGeometry& window) const;

    bool Timed() const { return WaitHundredths > 0 && !Paused; }
    void RestartTimer() {
        Deadline = Clock::now() + std::chrono::milliseconds(WaitHundredths * 10LL);
    }
    bool TimeIsUp() const { return Timed() && MillisecondsUntil(Deadline) == 0; }
    int TimeToWait() const {
        return Timed() ? std::min(PollSliceMs, MillisecondsUntil(Deadline)) : PollSliceMs;
    }

    const ChafaRenderer& Renderer;
    PictureSequence Pictures;
    const int WaitHundredths;
    std::vector<std::string>& Messages;
    KeyDecoder Keys;

    PcxPicture Picture;
    PictureFacts Facts;
    bool Shown = false;
    bool Paused = false;
    bool InformationShown = false;
    Clock::time_point Deadline;
};

void Show::Play() {
    if (!MoveTo(PictureMove::First))
        return;
    for (;;) {
        if (TerminalPendingSignal())
            return;
        TerminalSuspendIfAsked();
        if (TerminalTakeResize())
            Draw();
        PcKey key;
        if (Keys.Next(key)) {
            if (!Act(ActionOfKey(key)))
                return;
            continue;
        }
        if (TimeIsUp() && !Keys.Waiting()) {
            if (!MoveTo(PictureMove::Next))
                return;
            continue;
        }
        if (!ReadTerminalKeys(Keys, TimeToWait()))
            return; // the terminal is gone: no key can come
    }
}

// False when no picture can be shown that way; the one shown stays.
bool Show::MoveTo(PictureMove move) {
    if (!MoveToShowable(Pictures, move, Picture, Messages))
        return false;
    Facts = FactsOf(Pictures, Picture);
    RestartTimer();
    if (TerminalPendingSignal())
        return true;      // the show ends: no need to draw
    TerminalTakeResize(); // this drawing already uses the window's size
    Draw();
    Shown = true;
    return true;
}

// False when the show ends.
bool Show::Act(ShowAction action) {
    switch (action) {
    case ShowAction::NextPicture:
        return MoveTo(PictureMove::Next); // past the last picture the show ends
    case ShowAction::PreviousPicture:
        // On the first picture it stays, with its time started again as for any move.
        if (!MoveTo(PictureMove::Previous))
            RestartTimer();
        return true;
    case ShowAction::FirstPicture:
        MoveTo(PictureMove::First);
        return true;
    case ShowAction::LastPicture:
        MoveTo(PictureMove::Last);
        return true;
    case ShowAction::PauseOrResume:
        TogglePause();
        return true;
    case ShowAction::ToggleInformation:
        InformationShown = !InformationShown;
        Draw();
        return true;
    case ShowAction::EndShow:
        return false;
    case ShowAction::Interrupt:
        std::raise(SIGINT); // recorded by the handler: the same way out as a real one
        return false;
    }
    return true;
}

// A show that waits for a key has nothing to pause.
void Show::TogglePause() {
    if (WaitHundredths == 0)
        return;
    Paused = !Paused;
    RestartTimer(); // resuming gives the picture its full time
    if (InformationShown)
        TerminalWrite(InformationBytes(CurrentWindow()));
}

void Show::Draw() const {
    WindowGeometry window = CurrentWindow();
    Renderer.CompleteWindow(window);
    WindowGeometry room = window;
    // The information line has the last row; graphics stop short of it anyway.
    if ((Renderer.UsesGraphics() || InformationShown) && room.Rows > 1)
        room.Rows -= 1;
    const CellArea area = FitPicture(Picture.Width, Picture.Height, room);
    std::string frame = Renderer.Frame(Picture, area, window);
    if (InformationShown)
        frame += InformationBytes(window);
    // One write for the whole frame: a signal never leaves half a picture behind.
    TerminalWrite(frame);
}

std::string Show::InformationBytes(const WindowGeometry& window) const {
    return Sequence::CursorTo(window.Rows - 1, 0) + Sequence::Attributes(";7") +
           InformationText(Facts, Paused, window.Cols) + Sequence::ResetAttributes;
}

} // namespace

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
    ShowTerminal terminal(environment);
    // Asked on the show's own screen: whatever a terminal makes of a question
    // it does not know goes with the first picture's clearing.
    KeyDecoder keys;
    const TerminalAnswers answers = NeedsAnswers(switches) ? AskTerminal(keys) : TerminalAnswers();
    const ChafaRenderer renderer(ChooseOutputMode(switches, answers, environment));
    terminal.SayFarewellWith(renderer.Clear());

    Show show(renderer, files, waitHundredths, outcome.Messages, keys);
    show.Play();

    if (!show.AnyShown() && !TerminalPendingSignal()) {
        outcome.Status = 1;
        outcome.Messages.push_back("No picture could be shown");
    }
    return outcome;
}
