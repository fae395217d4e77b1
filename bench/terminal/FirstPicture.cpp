// How long VORKA.EXE takes from its start to the first picture on a terminal
// that answers its questions at once and on one that answers nothing, each
// against the same show with the questions left out (/g:symbols /c:full, so
// both draw the same symbols). The terminal is played on a pseudo-terminal,
// as the tests play it; the show is ended with q once the picture is there.
//   bench_first_picture VORKA.EXE FOLDER PICTURE RUNS
// prints one line per case: its name and the median in milliseconds.
#include "tests/support/StandInTerminal.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

// What a frame starts with: the window cleared, the picture in the same write.
const std::string FrameStart = "\x1b[0m\x1b[H\x1b[2J";

struct Case {
    const char* Name;
    bool Answers;
    std::vector<std::string> Switches;
    std::vector<double> Times;
};

TerminalProfile Profile(bool answers) {
    TerminalProfile profile;
    if (answers) {
        profile.VersionAnswer = "\x1bP>|XTerm(379)\x1b\\";
        profile.AttributesAnswer = "\x1b[?62;22c";
    }
    profile.PixelWidth = 800;
    profile.PixelHeight = 480;
    return profile;
}

// Milliseconds to the first picture, -1 when it did not come.
double FirstPicture(const std::string& viewer, const std::string& folder,
                    const std::string& picture, const Case& run) {
    StandInTerminal terminal(Profile(run.Answers), 24, 80);
    std::vector<std::string> arguments = run.Switches;
    arguments.push_back("/w:0");
    arguments.push_back(picture);
    if (!terminal.Start(viewer, arguments, folder, {"TERM=xterm-256color", "COLORTERM=truecolor"}))
        return -1;
    if (!terminal.RunUntil(FrameStart, 5000))
        return -1;
    const double ms = terminal.MillisecondsUntil(FrameStart);
    terminal.Type("q");
    return terminal.WaitForExit(5000) == 0 ? ms : -1;
}

double Median(std::vector<double> times) {
    std::sort(times.begin(), times.end());
    const size_t middle = times.size() / 2;
    return times.size() % 2 ? times[middle] : (times[middle - 1] + times[middle]) / 2;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 5 || std::atoi(argv[4]) < 1) {
        std::fprintf(stderr, "usage: bench_first_picture VORKA.EXE FOLDER PICTURE RUNS\n");
        return 2;
    }
    const std::vector<std::string> fixed = {"/g:symbols", "/c:full"};
    std::vector<Case> cases = {{"answering-asked", true, {}, {}},
                               {"answering-not-asked", true, fixed, {}},
                               {"silent-asked", false, {}, {}},
                               {"silent-not-asked", false, fixed, {}}};
    // Rounds, the cases taking turns, so a drift of the machine falls on all alike.
    for (int round = 0; round < std::atoi(argv[4]); ++round)
        for (Case& run : cases) {
            const double ms = FirstPicture(argv[1], argv[2], argv[3], run);
            if (ms < 0) {
                std::fprintf(stderr, "bench_first_picture: no picture in case %s\n", run.Name);
                return 1;
            }
            run.Times.push_back(ms);
        }
    for (const Case& run : cases)
        std::printf("%s %.2f\n", run.Name, Median(run.Times));
    return 0;
}
