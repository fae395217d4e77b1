#include "viewer/Slideshow.h"

#include "common/Text.h"
#include "platform/TerminalSequences.h"
#include "platform/posix/Terminal.h"
#include "platform/posix/TerminalKeys.h"
#include "platform/posix/TerminalQuery.h"
#include "viewer/ChafaRender.h"
#include "viewer/Fit.h"
#include "viewer/FrameAhead.h"
#include "viewer/InformationLine.h"
#include "viewer/PictureSequence.h"
#include "viewer/RowShrink.h"
#include "viewer/ShowFrame.h"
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

PictureFacts FactsOf(const PictureSequence& pictures, const PcxHeader& header) {
    PictureFacts facts;
    facts.FileName = pictures.FileName();
    facts.PageNumber = pictures.PageNumber();
    facts.PageCount = pictures.PageCount();
    facts.Width = header.Width;
    facts.Height = header.Height;
    facts.FileNumber = pictures.FileNumber();
    facts.FileCount = pictures.FileCount();
    facts.Kind = PictureKind(header);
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
          Keys(typedAhead), Ahead(renderer) {}

    // Until the last picture has passed, a key ends the show, a terminating
    // signal comes or the terminal goes.
    void Play();
    bool AnyShown() const { return Shown; }

  private:
    bool MoveTo(PictureMove move);
    bool Read(const WindowGeometry& window, PcxHeader& header, PcxPicture& shrunk,
              std::string& error);
    bool Load(std::string& warning, std::string& error);
    bool TakeAhead(const WindowGeometry& window, std::string& warning);
    void PrepareAhead(const WindowGeometry& window);
    // The window as it is now, with the cell size the terminal answered.
    WindowGeometry Window() const {
        WindowGeometry window = CurrentWindow();
        Renderer.CompleteWindow(window);
        return window;
    }
    bool Act(ShowAction action);
    void TogglePause();
    void Draw();
    std::string DrawnFrame(const WindowGeometry& window);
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

    // The picture shown: its header, and the picture as it is drawn, shrunk
    // to the window; a window of another size reads it again.
    PcxHeader Header;
    PcxPicture Shrunk;
    PictureFacts Facts;
    bool Shown = false;
    bool Paused = false;
    bool InformationShown = false;
    Clock::time_point Deadline;

    // The picture the show would reach next made ready while this one is
    // shown: the way the last move went, forward at first. Its frame, once
    // taken, is drawn when the window and the line are still as it was made
    // for.
    bool GoingBack = false;
    std::string ReadyFrame;
    WindowGeometry ReadyWindow;
    bool ReadyInformation = false;
    // Last: its worker is stopped and joined first when the show ends.
    FrameAhead Ahead;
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
    const PictureLoader load = [this](PictureSequence&, std::string& warning, std::string& error) {
        return Load(warning, error);
    };
    const bool wentBack = GoingBack;
    GoingBack = move == PictureMove::Previous || move == PictureMove::Last;
    if (!MoveToShowable(Pictures, move, load, Messages)) {
        GoingBack = wentBack;
        return false;
    }
    Facts = FactsOf(Pictures, Header);
    RestartTimer();
    if (TerminalPendingSignal())
        return true;      // the show ends: no need to draw
    TerminalTakeResize(); // this drawing already uses the window's size
    Draw();
    Shown = true;
    return true;
}

// The picture reached read for the window and the information line as they
// are now: its header, and the picture shrunk for its cells.
bool Show::Read(const WindowGeometry& window, PcxHeader& header, PcxPicture& shrunk,
                std::string& error) {
    if (!Pictures.StartRows(error))
        return false;
    PictureStream& rows = Pictures.Rows();
    header = rows.Decoder.Header;
    const CellArea area = ShowArea(Renderer, header.Width, header.Height, window, InformationShown);
    return ReadForArea(Renderer, rows, area, window, shrunk, error);
}

// Read beside the picture shown, which stays when this one cannot be read.
bool Show::Load(std::string& warning, std::string& error) {
    const WindowGeometry window = Window();
    if (TakeAhead(window, warning))
        return true;
    PcxHeader header;
    PcxPicture shrunk;
    if (!Read(window, header, shrunk, error))
        return false;
    warning = shrunk.Warning;
    Header = header;
    Shrunk = std::move(shrunk);
    return true;
}

// The picture reached as made ready ahead, when it was made for this place
// and window; a picture that could not be made is read the normal way.
bool Show::TakeAhead(const WindowGeometry& window, std::string& warning) {
    const PictureSequence::PicturePlace place = Pictures.Where();
    AheadFrame made;
    if (!Ahead.Take(place.File, place.Page, place.PageCount, window, InformationShown, made))
        return false;
    warning = made.Shrunk.Warning;
    Header = made.Header;
    Shrunk = std::move(made.Shrunk);
    ReadyFrame = std::move(made.Frame);
    ReadyWindow = window;
    ReadyInformation = InformationShown;
    return true;
}

void Show::PrepareAhead(const WindowGeometry& window) {
    AheadRequest request;
    if (!Pictures.PlaceAhead(GoingBack, request.FileIndex, request.Page)) {
        Ahead.Drop();
        return;
    }
    request.File = Pictures.File(request.FileIndex);
    request.Window = window;
    request.InformationLine = InformationShown;
    Ahead.Prepare(request);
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

void Show::Draw() {
    const WindowGeometry window = Window();
    const bool ready = !ReadyFrame.empty() && ReadyInformation == InformationShown &&
                       SameWindow(ReadyWindow, window);
    std::string frame = ready ? std::move(ReadyFrame) : DrawnFrame(window);
    ReadyFrame.clear();
    if (InformationShown)
        frame += InformationBytes(window);
    // The next picture is made while this one is written.
    PrepareAhead(window);
    // One write for the whole frame: a signal never leaves half a picture behind.
    TerminalWrite(frame);
}

// The frame for the picture shown in window, read again at another size.
std::string Show::DrawnFrame(const WindowGeometry& window) {
    CellArea area = ShowArea(Renderer, Header.Width, Header.Height, window, InformationShown);
    const PixelSize wanted =
        ShrunkSize(Header.Width, Header.Height, Renderer.DrawnPixels(area, window));
    if (wanted.Width != Shrunk.Width || wanted.Height != Shrunk.Height) {
        // Another size: read from the file again. A file gone meanwhile
        // leaves the window empty and says why.
        std::string error;
        if (!Read(window, Header, Shrunk, error)) {
            Shrunk = PcxPicture();
            Messages.push_back(VisibleText(Pictures.Name()) + ": " + error);
        }
        area = ShowArea(Renderer, Header.Width, Header.Height, window, InformationShown);
    }
    return Renderer.Frame(Shrunk, area, window);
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
