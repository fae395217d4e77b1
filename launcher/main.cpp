#include "launcher/ProgramFlow.h"
#include "platform/Platform.h"

int main(int argc, char** argv) {
    PlatformStart(argc, argv);
    int exitCode = KolmirasMain();
    PlatformEnd();
    return exitCode;
}
