// What each key does in the show. Keys without a meaning of their own show
// the next picture, so "press a key to go on" works with any of them.
#pragma once

#include "platform/KeyDecoder.h"

enum class ShowAction {
    NextPicture,
    PreviousPicture,
    FirstPicture,
    LastPicture,
    PauseOrResume,
    ToggleInformation,
    EndShow,
    Interrupt, // Ctrl+C, a plain key in raw mode: the show ends as on SIGINT
};

ShowAction ActionOfKey(const PcKey& key);
