#include "platform/Platform.h"
#include "platform/Presenter.h"
#include "platform/ScreenModel.h"
#include "platform/posix/Terminal.h"

namespace {

PresentedFrame Shown;

} // namespace

void DisplayPresent() {
    int bells = Screen.PendingBells;
    Screen.PendingBells = 0;
    if (!TerminalIsOpen())
        return;
    if (TerminalTakeResize())
        Shown.Valid = false;
    TerminalLook look;
    TerminalSize(look.Rows, look.Columns);
    look.TrueColour = TerminalHasTrueColour();
    TerminalWrite(PresentScreen(Screen, Shown, look, bells));
}
