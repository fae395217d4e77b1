#include "platform/Platform.h"

#include "platform/posix/PosixArguments.h"
#include "platform/posix/Terminal.h"

void PlatformStart(int argc, char** argv) {
    SetProgramArguments(argc, argv);
    if (!TerminalOpen())
        return;
    TerminalInstallSignalHandlers();
    TerminalEnterRaw();
}

void PlatformEnd() {
    DisplayPresent();
    TerminalLeaveOnSignal();
    TerminalRestore();
}
