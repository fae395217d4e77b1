/*
 * Ties the taking over and restoring of the terminal to the life of one object.
 */
#include "viewer/ShowTerminal.h"

#include <cstring>

#include "platform/posix/LauncherEnvironment.h"
#include "platform/posix/Terminal.h"

namespace {

bool AlternateScreenAlreadyOn(char** environment) {
    const size_t length = std::strlen(AlternateScreenVariable);
    // The '=' test keeps a longer name with the same beginning from matching. Any value counts,
    // even an empty one; a null environment means not on.
    for (char** entry = environment; entry && *entry; ++entry)
        if (std::strncmp(*entry, AlternateScreenVariable, length) == 0 && (*entry)[length] == '=')
            return true;
    return false;
}

} // namespace

ShowTerminal::ShowTerminal(char** environment) {
    TerminalTakeOver(!AlternateScreenAlreadyOn(environment));
}

void ShowTerminal::SayFarewellWith(const std::string& bytes) {
    TerminalSetFarewell(bytes);
}

ShowTerminal::~ShowTerminal() {
    TerminalRestore();
}
