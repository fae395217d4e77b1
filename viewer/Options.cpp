/*
 * Turns the argument list into a ViewerOptions, one word at a time. ParseOptions decides whether a
 * word is a switch or the picture name, and ParseSwitch hands a switch's value to ParseWait or
 * ParseOutputSwitch, or stores it as the output file. The first bad word ends the parse with a
 * message, and options then keeps what earlier words have set. A switch given twice takes its last
 * value.
 */
#include "viewer/Options.h"

#include "common/Text.h"

#include <sys/stat.h>

namespace {

// A word that starts with a slash but is no switch is a picture name when it
// is a path: a further slash in it (/home/me/pics/*.pcx) or a file or folder
// of that name (/pics).
bool IsAbsoluteName(const std::string& argument) {
    struct stat info;
    // The search starts at 1 to pass over the leading slash, which each word tested here has.
    return argument.find('/', 1) != std::string::npos || stat(argument.c_str(), &info) == 0;
}

bool IsKnownSwitch(const std::string& argument) {
    if (argument == "/?")
        return true;
    const char letter = argument.size() >= 2 ? UpperAscii(argument[1]) : '\0';
    // The letter must stand alone or be followed by a colon. So "/w" and "/w:500" are switches,
    // while "/w500" is not, and "/pics" is left to be tried as a path.
    return (letter == 'W' || letter == 'O' || IsOutputSwitch(letter)) &&
           (argument.size() == 2 || argument[2] == ':');
}

bool ParseWait(const std::string& switchText, const std::string& value, int& wait,
               std::string& error) {
    if (value.empty()) {
        error = "Switch " + switchText + " needs a number of hundredths of a second, as in " +
                switchText + ":500";
        return false;
    }
    long long number = 0;
    for (char c : value) {
        if (c < '0' || c > '9') {
            error = "Not a number in " + switchText + ": " + value;
            return false;
        }
        number = number * 10 + (c - '0');
        // Testing after each digit stops a long row of digits before number can overflow, and
        // makes the narrowing to int below lossless.
        if (number > MaxWaitHundredths) {
            error =
                "Wait too long in " + switchText + ": at most " + std::to_string(MaxWaitHundredths);
            return false;
        }
    }
    wait = static_cast<int>(number);
    return true;
}

bool ParseSwitch(const std::string& argument, ViewerOptions& options, std::string& error) {
    if (argument == "/?") {
        options.ShowUsage = true;
        return true;
    }
    if (!IsKnownSwitch(argument)) {
        error = "Unknown switch " + VisibleText(argument);
        return false;
    }
    const char letter = UpperAscii(argument[1]);
    const bool hasValue = argument.size() >= 3;
    const std::string switchText = argument.substr(0, 2);
    // Position 3 is just past the colon. For "/w:" it equals the length, which substr allows, so
    // the value is empty, as it is for "/w".
    const std::string value = hasValue ? argument.substr(3) : std::string();
    if (letter == 'W')
        return ParseWait(switchText, value, options.WaitHundredths, error);
    if (IsOutputSwitch(letter))
        return ParseOutputSwitch(letter, switchText, value, options.Output, error);
    if (value.empty()) {
        error = "Switch " + switchText + " needs a file name";
        return false;
    }
    options.OutputFile = value;
    return true;
}

} // namespace

bool ParseOptions(const std::vector<std::string>& arguments, ViewerOptions& options,
                  std::string& error) {
    bool havePattern = false;
    for (const std::string& argument : arguments) {
        // A known switch is tested before a path, so "/o:out/b.ppm" is a switch in spite of its
        // second slash. A word that is neither also goes to ParseSwitch, which reports it as
        // unknown.
        if (!argument.empty() && argument[0] == '/' &&
            (IsKnownSwitch(argument) || !IsAbsoluteName(argument))) {
            if (!ParseSwitch(argument, options, error))
                return false;
            continue;
        }
        // An empty word is skipped and leaves the default pattern in place.
        if (argument.empty())
            continue;
        // A flag is needed because Pattern starts out as "*.pcx" and so can't show whether a name
        // was given.
        if (havePattern) {
            error = "Only one file name or pattern may be given: " + VisibleText(argument);
            return false;
        }
        options.Pattern = argument;
        havePattern = true;
    }
    return true;
}

std::string UsageText() {
    return "Shows PCX and DCX pictures on the terminal, one after another.\n"
           "\n"
           "VORKA.EXE [/w:N] [/g:KIND] [/c:N] [/o:FILE] [PATTERN]\n"
           "\n"
           "  PATTERN  file name or wildcard (* and ?), default *.pcx\n"
           "  /w:N     time per picture in hundredths of a second, default 500;\n"
           "           0 waits for a key\n"
           "  /g:KIND  draws with kitty, iterm2, sixel or symbols; default: the best\n"
           "           the terminal has\n"
           "  /c:N     colours of symbols: full, 256, 16 or 8; default: as many as\n"
           "           the terminal shows\n"
           "  /o:FILE  writes the first picture to FILE as PPM and shows nothing;\n"
           "           /o:- writes it to standard output\n"
           "\n"
           "Keys while the show runs:\n"
           "  Right, Down, PgDn, Space, Enter  next picture (so does any other key)\n"
           "  Left, Up, PgUp, Backspace        previous picture\n"
           "  Home, End                        first, last picture\n"
           "  P                                pause or resume a timed show\n"
           "  I                                show or hide the information line\n"
           "  Esc, Q                           end the show\n"
           "  Ctrl+C                           interrupt the show\n";
}
