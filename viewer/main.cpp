// VORKA.EXE: shows PCX and DCX pictures on the controlling terminal, one after
// another. Standard output may go nowhere; the pictures go to /dev/tty.
#include "common/Text.h"
#include "platform/posix/Terminal.h"
#include "platform/posix/TerminalQuery.h"
#include "viewer/Options.h"
#include "viewer/PatternMatch.h"
#include "viewer/PpmOutput.h"
#include "viewer/Slideshow.h"

#include <cstdio>
#include <exception>
#include <malloc.h>
#include <string>
#include <vector>

extern char** environ;

namespace {

// Messages hold file names and patterns from outside: their control
// characters are shown, never sent to the terminal.
void PrintLines(const std::vector<std::string>& lines) {
    for (const std::string& line : lines)
        std::fprintf(stderr, "%s\n", VisibleText(line).c_str());
}

// What /? tells of the terminal at hand: asked as the show asks it.
OutputMode ModeOnThisTerminal(const OutputSwitches& switches) {
    TerminalAnswers answers;
    if (NeedsAnswers(switches) && TerminalOpen()) {
        TerminalEnterRaw();
        KeyDecoder typed; // no show follows to take them
        answers = AskTerminal(typed);
        TerminalRestore();
    }
    return ChooseOutputMode(switches, answers, environ);
}

int Run(int argc, char** argv) {
    std::vector<std::string> arguments(argv + (argc > 0 ? 1 : 0), argv + argc);
    ViewerOptions options;
    std::string error;
    if (!ParseOptions(arguments, options, error)) {
        PrintLines({error});
        return 1;
    }
    if (options.ShowUsage) {
        const std::string mode = DescribeOutputMode(ModeOnThisTerminal(options.Output));
        std::fputs((UsageText() + "\n" + mode).c_str(), stdout);
        return 0;
    }
    std::vector<MatchedFile> files;
    if (!ListMatchingFiles(options.Pattern, files, error)) {
        PrintLines({error});
        return 1;
    }
    if (!options.OutputFile.empty()) {
        std::string outputPath;
        if (!ResolveOutputPath(options.OutputFile, outputPath, error)) {
            PrintLines({error});
            return 1;
        }
        std::vector<std::string> messages;
        int status = WriteFirstPicture(files, outputPath, messages);
        PrintLines(messages);
        TerminalLeaveOnSignal();
        return status;
    }
    ShowOutcome outcome = RunSlideshow(files, options.WaitHundredths, options.Output, environ);
    PrintLines(outcome.Messages);
    TerminalLeaveOnSignal();
    return outcome.Status;
}

} // namespace

int main(int argc, char** argv) {
    // Every thread that allocates (the show's own and libchafa's) would set
    // aside address space for a heap of its own; under a limit on memory the
    // next thread then cannot be made, and libchafa waits for it for ever.
    mallopt(M_ARENA_MAX, 1);
    // Caught here so that the show's terminal is given back on the way out.
    try {
        return Run(argc, argv);
    } catch (const std::exception& error) {
        PrintLines({std::string("VORKA.EXE: ") + error.what()});
        return 1;
    }
}
