#include "interpreter/ProgramStart.h"

#include <errno.h>
#include <stdlib.h>
#include <string.h>
#include <unistd.h>

namespace {

void SetError(TextBuffer& error, const char* programPath, int number) {
    error.Assign("Cannot run ");
    error.Append(programPath);
    error.Append(": ");
    error.Append(strerror(number));
}

} // namespace

void ReplaceWithProgram(const char* programPath, const WordList& arguments, TextBuffer& error) {
    size_t slots = arguments.Count() + 2;
    char** argv = static_cast<char**>(calloc(slots, sizeof(char*)));
    if (!argv) {
        SetError(error, programPath, ENOMEM);
        return;
    }
    size_t at = 0;
    argv[at++] = const_cast<char*>(programPath);
    for (const char* word = arguments.First(); word; word = arguments.Next(word))
        argv[at++] = const_cast<char*>(word);
    execv(programPath, argv);
    SetError(error, programPath, errno);
    free(argv);
}
