#include "viewer/Options.h"

#include "common/Text.h"

namespace {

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
    char letter = argument.size() >= 2 ? UpperAscii(argument[1]) : '\0';
    bool hasValue = argument.size() >= 3 && argument[2] == ':';
    bool known = letter == 'W' || letter == 'O';
    if (!known || (argument.size() > 2 && !hasValue)) {
        error = "Unknown switch " + argument;
        return false;
    }
    const std::string switchText = argument.substr(0, 2);
    const std::string value = hasValue ? argument.substr(3) : std::string();
    if (letter == 'W')
        return ParseWait(switchText, value, options.WaitHundredths, error);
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
        if (!argument.empty() && argument[0] == '/') {
            if (!ParseSwitch(argument, options, error))
                return false;
            continue;
        }
        if (argument.empty())
            continue;
        if (havePattern) {
            error = "Only one file name or pattern may be given: " + argument;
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
           "VORKA.EXE [/w:N] [/o:FILE] [PATTERN]\n"
           "\n"
           "  PATTERN  file name or wildcard (* and ?), default *.pcx\n"
           "  /w:N     time per picture in hundredths of a second, default 500;\n"
           "           0 waits for a key\n"
           "  /o:FILE  writes the first picture to FILE as PPM and shows nothing\n"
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
