// The show on the controlling terminal: each picture drawn, then a wait for
// the time given or a key (ShowKeys.h says what each one does); a resize
// redraws the picture showing. The terminal is put back as it was on every
// way out, before anything is printed.
#pragma once

#include "viewer/OutputMode.h"
#include "viewer/PatternMatch.h"

#include <string>
#include <vector>

struct ShowOutcome {
    int Status = 0;
    // Lines for standard error, held back while the show owns the terminal.
    std::vector<std::string> Messages;
};

// waitHundredths 0 waits for a key. The terminal is asked what it can draw;
// switches choose instead, and environment (as environ) where it does not
// answer. A terminating signal ends the show early; the caller then prints
// the messages and calls TerminalLeaveOnSignal.
ShowOutcome RunSlideshow(const std::vector<MatchedFile>& files, int waitHundredths,
                         const OutputSwitches& switches, char** environment);
