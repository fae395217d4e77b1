/*
 * Picks the interpreter from the environment or the platform's default, and hands it the command
 * as one argument after /C.
 */
#include "launcher/CommandInterpreter.h"

#include "platform/Dos.h"

bool FindComspec(const std::vector<Text>& environment, Text& interpreter) {
    static const Text Key = "COMSPEC=";
    for (const Text& entry : environment) {
        if (entry.compare(0, Key.size(), Key) == 0) {
            interpreter = entry.substr(Key.size());
            return true;
        }
    }
    return false;
}

void RunThroughInterpreter(const Text& command) {
    Text interpreter;
    // An entry with nothing after the "=" still counts as found, so no default is tried.
    if (!FindComspec(DosEnvironment(), interpreter))
        interpreter = DosDefaultInterpreter();
    if (interpreter.empty())
        return;
    DosExec(interpreter, {"/C", command});
}
