#include "interpreter/Invocation.h"

#include <string.h>

namespace {

const char Usage[] = "usage: kolmiras-command /C COMMAND";

bool IsCommandSwitch(const char* word) {
    return strcmp(word, "/C") == 0 || strcmp(word, "/c") == 0;
}

void SetSwitchError(const char* word, TextBuffer& error) {
    if (word && word[0] == '/') {
        error.Assign("Invalid switch - ");
        error.Append(word);
    } else {
        error.Assign("Missing /C switch");
    }
    error.Append("; ");
    error.Append(Usage);
}

} // namespace

bool CommandTextFromArguments(int count, const char* const* arguments, TextBuffer& text,
                              TextBuffer& error) {
    const char* option = count > 0 ? arguments[0] : nullptr;
    if (!option || !IsCommandSwitch(option)) {
        SetSwitchError(option, error);
        return false;
    }
    text.Clear();
    for (int i = 1; i < count; ++i) {
        if (i > 1)
            text.Append(' ');
        text.Append(arguments[i]);
    }
    return true;
}
