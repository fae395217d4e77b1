/*
 * Takes the terminal over at the start and gives it back at the end; without a terminal the
 * program still starts.
 */
#include "platform/Platform.h"

#include <cstdio>
#include <cstdlib>

#include "platform/posix/LauncherEnvironment.h"
#include "platform/posix/PosixArguments.h"
#include "platform/posix/Terminal.h"

bool PlatformStart(int argc, char** argv) {
    SetProgramArguments(argc, argv);
    if (std::getenv(LauncherVariable)) {
        std::fputs("kolmiras: VORKA.EXE or COMSPEC leads back to kolmiras; not started again\n",
                   stderr);
        return false;
    }
    if (!TerminalOpen())
        return true;
    // Handlers come first, so that a signal during the take-over is recorded and the terminal can
    // still be restored.
    TerminalInstallSignalHandlers();
    TerminalTakeOver(true);
    return true;
}

void PlatformEnd() {
    TerminalLeaveOnSignal();
    TerminalRestore();
}
