// The terminal as the show needs it: keys one at a time, a screen of its own
// (unless the launcher already has the alternate screen on), no cursor. Taken
// when the object is made and given back when it goes, on every way out of
// the show, exceptions included.
#pragma once

#include <string>

class ShowTerminal {
  public:
    explicit ShowTerminal(char** environment);
    ~ShowTerminal();
    ShowTerminal(const ShowTerminal&) = delete;
    ShowTerminal& operator=(const ShowTerminal&) = delete;

    // Sent before the terminal is given back: pictures the terminal keeps to delete.
    void SayFarewellWith(const std::string& bytes);
};
