/*
 * Shows the usage screen by drawing the frame first and printing the text over it, so the order of
 * the calls matters. The box covers rows 8 to 16: the title overwrites its top edge and the
 * missing-viewer line its bottom edge.
 */
#include "help/HelpPanel.h"

#include "console/Console.h"
#include "help/BoxDrawing.h"
#include "help/Layout.h"
#include "launcher/ProgramState.h"

namespace {

const Text Title = "Help for KOLMIRAS.COM";
const Text TimeUsage = "/t:5    (display for 5 seconds)";
const Text FileUsage = "/f:Your.PCX         (file name)";
const Text Example = "eg: KOLMIRAS /t:5 /f:Your.PCX";
const Text MissingViewer = "Can't find ";

void DrawPanel() {
    Text panel = Space(30);
    SetColour(15, 4);
    DrawBox(8, 0, panel, 5, 6);
}

void PrintUsage() {
    Text title = Title;
    // The 21-character title grows by two at a time, so it ends at 27, not 26.
    PadBoth(26, title);
    SetColour(15, 4);
    PrintCentered(8, title);
    SetColour(14, 4);
    PrintCentered(10, TimeUsage);
    PrintCentered(12, FileUsage);
    SetColour(12, 4);
    PrintCentered(14, Example);
}

void PrintMissingViewer() {
    Text line = MissingViewer + ViewerName;
    PadBoth(24, line);
    SetColour(31, 0);
    PrintCentered(16, line);
    Beep();
}

} // namespace

void ShowHelpPanel() {
    DrawPanel();
    PrintUsage();
    if (ViewerFound != True)
        PrintMissingViewer();
    WaitForKey();
    SetColour(7, 0);
    ShowCursor();
}
