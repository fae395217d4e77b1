/*
 * Carries one run through the shared program state: the tail becomes words, the words become
 * options, and the run ends in the viewer or the help panel. ViewerFound must be set before the
 * panel is shown, as the panel reads it.
 */
#include "launcher/ProgramFlow.h"

#include "console/Console.h"
#include "help/HelpPanel.h"
#include "launcher/CommandInterpreter.h"
#include "launcher/FileFound.h"
#include "launcher/OptionScan.h"
#include "launcher/ProgramState.h"
#include "launcher/WordSplitter.h"
#include "platform/Dos.h"

namespace {

constexpr int ExitCode = 0;

void PrepareScreen() {
    Colour(15, 1);
    Clear();
    HideCursor();
}

void SplitCommandTail() {
    CommandTail = ReadCommandTail();
    MaxWords = 10;
    // SplitWords appends to these and does not check their number, so they must be empty and
    // MaxWords long.
    Words.assign(static_cast<size_t>(MaxWords), Text());
    SplitWords(CommandTail, WordCount, Words, MaxWords);
}

} // namespace

Text ReadCommandTail() {
    Text tail = DosCommandTail();
    size_t start = tail.find_first_not_of(" \t");
    // A tail of nothing but blanks has no start to cut from and becomes empty text.
    return UCase(start == Text::npos ? Text() : tail.substr(start));
}

int KolmirasMain() {
    PrepareScreen();
    SplitCommandTail();
    if (!ScanOptions()) {
        ShowHelpPanel();
        return ExitCode;
    }
    ApplyDefaults();
    if (!OptionsAreSafe()) {
        // Shown as for "?": the options are refused, the viewer is not missing.
        ViewerFound = True;
        ShowHelpPanel();
        return ExitCode;
    }
    FileFound(ViewerName, ViewerFound);
    if (ViewerFound != True) {
        ShowHelpPanel();
        return ExitCode;
    }
    RunThroughInterpreter(ViewerCommand());
    return ExitCode;
}
