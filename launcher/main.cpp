#include <cstdio>
#include <exception>

#include "launcher/ProgramFlow.h"
#include "platform/Platform.h"

int main(int argc, char** argv) {
    if (!PlatformStart(argc, argv))
        return 0;
    // Whatever happens, the terminal is given back before anything is said.
    int exitCode = 0;
    const char* failure = nullptr;
    try {
        exitCode = KolmirasMain();
    } catch (const std::exception& error) {
        failure = error.what();
    }
    PlatformEnd();
    if (failure)
        std::fprintf(stderr, "kolmiras: %s\n", failure);
    return exitCode;
}
