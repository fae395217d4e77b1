// The viewer's command line: /w:N (wait in hundredths of a second, 0 = wait for
// a key), /o:FILE (write the first picture as PPM instead of showing it; /o:-
// to standard output), /g: and /c: (the graphics and colours to draw with), /?
// and one DOS file name or wildcard, which may be an absolute path. Switch
// letters are read in any case.
#pragma once

#include "viewer/OutputMode.h"

#include <string>
#include <vector>

constexpr int DefaultWaitHundredths = 500;
// Keeps the wait in milliseconds within an int.
constexpr int MaxWaitHundredths = 214748364;

struct ViewerOptions {
    int WaitHundredths = DefaultWaitHundredths;
    std::string Pattern = "*.pcx";
    std::string OutputFile; // empty: show on the terminal; "-": standard output
    OutputSwitches Output;
    bool ShowUsage = false;
};

// Reads the arguments after the program name. On a bad argument returns false
// with a one-line message in error.
bool ParseOptions(const std::vector<std::string>& arguments, ViewerOptions& options,
                  std::string& error);

std::string UsageText();
