// Feeds arbitrary bytes to the command line parser and checks what it promises
// about a line it accepts: a program name and words free of blanks and
// redirection characters, and a message for every line it refuses.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include "interpreter/CommandLine.h"

namespace {

bool HoldsAny(const std::string& text, const char* characters) {
    return text.find_first_of(characters) != std::string::npos;
}

void Require(bool condition) {
    if (!condition)
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // A command line comes from an argument, so it ends at the first NUL.
    std::string text(reinterpret_cast<const char*>(data), size);
    text.resize(std::strlen(text.c_str()));
    CommandLine command;
    std::string error;
    if (!ParseCommandLine(text, command, error)) {
        Require(!error.empty());
        return 0;
    }
    const std::string& program = command.ProgramName;
    Require(!program.empty());
    Require(!HoldsAny(program, " \t<>|\\"));
    Require(program.find('/') == std::string::npos || text.find('\\') != std::string::npos);
    for (const std::string& argument : command.Arguments)
        Require(!argument.empty() && !HoldsAny(argument, " \t<>|"));
    for (const std::string* file : {&command.InputFile, &command.OutputFile})
        Require(!HoldsAny(*file, " \t<>|\\"));
    Require(!command.AppendOutput || !command.OutputFile.empty());
    return 0;
}
