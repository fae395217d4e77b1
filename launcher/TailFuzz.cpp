// libFuzzer target: any command tail, through the whole launcher on the
// in-memory platform. Whatever the tail, the interpreter is given only the
// viewer command, and that command can redirect nothing but its own output to NUL.
#include <cstdint>
#include <cstdlib>

#include "launcher/ProgramFlow.h"
#include "launcher/ProgramState.h"
#include "platform/memory/MemoryPlatform.h"

namespace {

bool HoldsRedirectionOrControl(const Text& text) {
    for (char c : text) {
        unsigned char byte = static_cast<unsigned char>(c);
        if (byte < 0x20 || byte == 0x7F || c == '<' || c == '>' || c == '|')
            return true;
    }
    return false;
}

void CheckLaunch() {
    if (Memory.Execs.empty())
        return;
    const ExecRecord& launch = Memory.Execs.front();
    if (Memory.Execs.size() != 1 || launch.Arguments.size() != 2 || launch.Arguments[0] != "/C")
        std::abort();
    const Text& command = launch.Arguments[1];
    const Text prefix = "VORKA.EXE/w:";
    const Text suffix = ">nul";
    if (command.compare(0, prefix.size(), prefix) != 0 ||
        command.size() < prefix.size() + suffix.size() ||
        command.compare(command.size() - suffix.size(), suffix.size(), suffix) != 0)
        std::abort();
    if (HoldsRedirectionOrControl(command.substr(0, command.size() - suffix.size())))
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    MemoryPlatformReset();
    ResetProgramState();
    Memory.CommandTail.assign(reinterpret_cast<const char*>(data), size);
    Memory.Files = {"VORKA.EXE"};
    Memory.Environment = {"COMSPEC=/bin/command"};
    TypeKey(Memory.TypedLater, '\r');
    if (KolmirasMain() != 0)
        std::abort();
    CheckLaunch();
    return 0;
}
