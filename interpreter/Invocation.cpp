#include "interpreter/Invocation.h"

namespace {

const char Usage[] = "usage: kolmiras-command /C COMMAND";

} // namespace

bool CommandTextFromArguments(const std::vector<std::string>& arguments, std::string& text,
                              std::string& error) {
    if (arguments.empty()) {
        error = std::string("Missing /C switch; ") + Usage;
        return false;
    }
    const std::string& option = arguments[0];
    if (option != "/C" && option != "/c") {
        bool looksLikeSwitch = !option.empty() && option[0] == '/';
        error = looksLikeSwitch ? "Invalid switch - " + option + "; " + Usage
                                : std::string("Missing /C switch; ") + Usage;
        return false;
    }
    std::string joined;
    for (size_t i = 1; i < arguments.size(); ++i) {
        if (i > 1)
            joined += ' ';
        joined += arguments[i];
    }
    text = joined;
    return true;
}
