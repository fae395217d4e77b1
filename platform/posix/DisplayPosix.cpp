/*
 * Draws Screen on the terminal when a change, a bell or a resize calls for it, and returns whether
 * any bytes were produced, so that the keyboard code knows if something was just drawn.
 */
#include "platform/Platform.h"
#include "platform/Presenter.h"
#include "platform/ScreenModel.h"
#include "platform/posix/Terminal.h"

extern char** environ;

namespace {

PresentedFrame Shown;
unsigned long ChangesShown = 0;

} // namespace

bool DisplayPresent() {
    int bells = Screen.PendingBells;
    // Cleared before the terminal check, so bells do not pile up while no terminal is open.
    Screen.PendingBells = 0;
    if (!TerminalIsOpen())
        return false;
    if (TerminalTakeResize())
        Shown.Valid = false;
    if (Shown.Valid && Screen.Changes == ChangesShown && bells == 0)
        return false;
    ChangesShown = Screen.Changes;
    TerminalLook look;
    TerminalSize(look.Rows, look.Columns);
    // The environment does not change while the program runs.
    static const ColourDepth Colours = ColoursFromEnvironment(environ).Depth;
    look.Colours = Colours;
    std::string frame = PresentScreen(Screen, Shown, look, bells);
    TerminalWrite(frame);
    return !frame.empty();
}
