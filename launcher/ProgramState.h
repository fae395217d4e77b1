// The launcher's state for the whole run; the help panel reads ViewerName and
// ViewerFound.
#pragma once

#include <vector>

#include "common/Integer.h"
#include "common/Text.h"

extern Text CommandTail;        // leading blanks removed, upper-cased
extern Integer MaxWords;        // capacity of Words
extern std::vector<Text> Words; // Words[i - 1] is word i, for i from 1 to WordCount
extern Integer WordCount;
extern const Text ViewerName;
extern Text WaitText;       // display time, in the viewer's hundredths of a second
extern Text FileText;       // picture file name or wildcard pattern
extern Integer ViewerFound; // True: viewer present, or help asked for with "?"

extern const Text DefaultWaitText;
extern const Text DefaultFileText;

// The state of a fresh run, the console's colour included.
void ResetProgramState();
