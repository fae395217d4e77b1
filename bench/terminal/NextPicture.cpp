// How soon the show's next picture comes, on a pseudo-terminal of 120x40
// cells played as the tests play it:
//   bench_next_picture key VORKA.EXE FOLDER RUNS PATTERN
// shows the two pictures PATTERN matches (/w:0, symbols, 24-bit colour),
// waits until the first has been written and the show has had time to make the second ready,
// types the key for the next picture and prints the medians of "first" (start
// to the first picture's last byte) and "next" (key to the second picture's
// last byte), in milliseconds.
//   bench_next_picture run FOLDER RUNS PROGRAM ARGUMENTS...
// runs a whole show that ends by itself and prints the median from its start
// to the last byte it writes.
#include "tests/support/StandInTerminal.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

constexpr int Rows = 40, Columns = 120;

// What a frame starts with: the window cleared, the picture in the same write.
const std::string FrameStart = "\x1b[0m\x1b[H\x1b[2J";
const std::vector<std::string> Environment = {"TERM=xterm-256color", "COLORTERM=truecolor"};

TerminalProfile Silent() {
    TerminalProfile profile;
    profile.PixelWidth = Columns * 8;
    profile.PixelHeight = Rows * 16;
    return profile;
}

double Median(std::vector<double> times) {
    std::sort(times.begin(), times.end());
    const size_t middle = times.size() / 2;
    return times.size() % 2 ? times[middle] : (times[middle - 1] + times[middle]) / 2;
}

// The first picture's time and the next one's after the key; false when a
// picture did not come.
bool KeyToNext(const std::string& viewer, const std::string& folder, const std::string& pattern,
               double& firstMs, double& nextMs) {
    StandInTerminal terminal(Silent(), Rows, Columns);
    if (!terminal.Start(viewer, {"/g:symbols", "/c:full", "/w:0", pattern}, folder, Environment))
        return false;
    if (!terminal.RunUntil(FrameStart, 10000))
        return false;
    // The frame is written whole, and the next one is made meanwhile.
    terminal.RunUntil("", 1500);
    firstMs = terminal.MillisecondsToLastByte();
    const size_t written = terminal.Output().size();
    const double key = terminal.MillisecondsNow();
    terminal.Type("\x1b[C"); // Right
    terminal.RunUntil("", 1500);
    if (terminal.Output().find(FrameStart, written) == std::string::npos)
        return false;
    nextMs = terminal.MillisecondsToLastByte() - key;
    terminal.Type("q");
    return terminal.WaitForExit(5000) == 0;
}

// Start to the last byte of a show that ends by itself; -1 when it did not end.
double WholeShow(const std::string& folder, const std::vector<std::string>& command) {
    StandInTerminal terminal(Silent(), Rows, Columns);
    const std::vector<std::string> arguments(command.begin() + 1, command.end());
    // Standard output to the terminal as well, as from a shell.
    if (!terminal.Start(command[0], arguments, folder, Environment, "/dev/tty"))
        return -1;
    if (terminal.WaitForExit(60000) != 0)
        return -1;
    return terminal.MillisecondsToLastByte();
}

int Usage() {
    std::fprintf(stderr, "usage: bench_next_picture key VORKA.EXE FOLDER RUNS PATTERN\n"
                         "       bench_next_picture run FOLDER RUNS PROGRAM ARGUMENTS...\n");
    return 2;
}

} // namespace

int main(int argc, char** argv) {
    if (argc == 6 && std::strcmp(argv[1], "key") == 0 && std::atoi(argv[4]) > 0) {
        std::vector<double> firsts, nexts;
        for (int round = 0; round < std::atoi(argv[4]); ++round) {
            double first = 0, next = 0;
            if (!KeyToNext(argv[2], argv[3], argv[5], first, next)) {
                std::fprintf(stderr, "bench_next_picture: a picture did not come\n");
                return 1;
            }
            firsts.push_back(first);
            nexts.push_back(next);
        }
        std::printf("first %.2f\nnext %.2f\n", Median(firsts), Median(nexts));
        return 0;
    }
    if (argc >= 5 && std::strcmp(argv[1], "run") == 0 && std::atoi(argv[3]) > 0) {
        const std::vector<std::string> command(argv + 4, argv + argc);
        std::vector<double> times;
        for (int round = 0; round < std::atoi(argv[3]); ++round) {
            const double ms = WholeShow(argv[2], command);
            if (ms < 0) {
                std::fprintf(stderr, "bench_next_picture: %s did not end well\n", argv[4]);
                return 1;
            }
            times.push_back(ms);
        }
        std::printf("show %.2f\n", Median(times));
        return 0;
    }
    return Usage();
}
