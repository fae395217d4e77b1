// The show on the controlling terminal: each picture drawn, then a wait for
// the time given or a key (ShowKeys.h says what each one does); a resize
// redraws the picture showing. The terminal is put back as it was on every
// way out, before anything is printed.
#pragma once

#include "viewer/PatternMatch.h"

#include <string>
#include <vector>

struct ShowOutcome {
    int Status = 0;
    // Lines for standard error, held back while the show owns the terminal.
    std::vector<std::string> Messages;
};

// waitHundredths 0 waits for a key. environment is what the terminal's
// abilities are read from (as environ). A terminating signal ends the show
// early; the caller then prints the messages and calls TerminalLeaveOnSignal.
ShowOutcome RunSlideshow(const std::vector<MatchedFile>& files, int waitHundredths,
                         char** environment);
