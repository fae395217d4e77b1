/*
 * Checks that the first argument is the command switch and joins the remaining words into one line
 * of text.
 */
#include "interpreter/Invocation.h"

#include "common/Text.h"

namespace {

const char Usage[] = "usage: kolmiras-command /C COMMAND";

bool IsCommandSwitch(const std::string& word) {
    return word == "/C" || word == "/c";
}

std::string SwitchError(const char* word) {
    // A null or slashless word counts as a missing switch, while one such as /X is reported as
    // invalid.
    std::string reason = word && word[0] == '/' ? "Invalid switch - " + VisibleText(word)
                                                : std::string("Missing /C switch");
    return reason + "; " + Usage;
}

} // namespace

bool CommandTextFromArguments(int count, const char* const* arguments, std::string& text,
                              std::string& error) {
    const char* option = count > 0 ? arguments[0] : nullptr;
    if (!option || !IsCommandSwitch(option)) {
        error = SwitchError(option);
        return false;
    }
    // With nothing after the switch the text is empty and the result still true; ParseCommandLine
    // refuses such a line.
    text.clear();
    for (int i = 1; i < count; ++i) {
        if (i > 1)
            text += ' ';
        text += arguments[i];
    }
    return true;
}
