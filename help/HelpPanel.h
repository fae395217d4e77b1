// The help panel: usage in a red frame on the blue screen, with the blinking
// missing-viewer line and a beep when the viewer was not found. Waits for a
// key, then puts back the plain colours and the cursor; the program then ends.
#pragma once

void ShowHelpPanel();
