/*
 * Owns the one global screen, its reset and the hidden-cursor test.
 */
#include "platform/ScreenModel.h"

ScreenModel Screen;

void ResetScreenModel() {
    Screen = ScreenModel();
}

bool CursorHidden(const ScreenModel& screen) {
    return (screen.CursorStart & 0x20) != 0;
}
