/*
 * Holds the globals through which the launcher's steps pass their results, and restores them for
 * another run in the same process.
 */
#include "launcher/ProgramState.h"

#include "console/Console.h"

Text CommandTail;
Integer MaxWords = 10;
std::vector<Text> Words(10);
Integer WordCount = 0;
const Text ViewerName = "VORKA.EXE";
Text WaitText;
Text FileText;
Integer ViewerFound = False;

const Text DefaultWaitText = "500";
const Text DefaultFileText = "*.pcx";

void ResetProgramState() {
    CommandTail.clear();
    MaxWords = 10;
    // Also empties words left by an earlier run.
    Words.assign(static_cast<size_t>(MaxWords), Text());
    WordCount = 0;
    WaitText.clear();
    FileText.clear();
    ViewerFound = False;
    ResetConsole();
}
