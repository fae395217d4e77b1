// VORKA.EXE: shows PCX and DCX pictures on the controlling terminal, one after
// another. Standard output may go nowhere; the pictures go to /dev/tty.
#include "platform/posix/Terminal.h"
#include "viewer/Options.h"
#include "viewer/PatternMatch.h"
#include "viewer/PpmOutput.h"
#include "viewer/Slideshow.h"

#include <cstdio>
#include <string>
#include <vector>

extern char** environ;

namespace {

void PrintLines(const std::vector<std::string>& lines) {
    for (const std::string& line : lines)
        std::fprintf(stderr, "%s\n", line.c_str());
}

} // namespace

int main(int argc, char** argv) {
    std::vector<std::string> arguments(argv + (argc > 0 ? 1 : 0), argv + argc);
    ViewerOptions options;
    std::string error;
    if (!ParseOptions(arguments, options, error)) {
        PrintLines({error});
        return 1;
    }
    if (options.ShowUsage) {
        std::fputs(UsageText().c_str(), stdout);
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
    ShowOutcome outcome = RunSlideshow(files, options.WaitHundredths, environ);
    PrintLines(outcome.Messages);
    TerminalLeaveOnSignal();
    return outcome.Status;
}
