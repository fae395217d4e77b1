// The controlling terminal: the one place that opens it, switches raw mode on
// and off, takes the screen over and gives it back, installs the signal
// handlers and writes escape sequences' bytes. What a program changed is
// remembered here, so every way out (normal end, a recorded signal, a
// suspension) undoes exactly that and nothing a child left behind.
#pragma once

#include <string>
#include <vector>

// Opens /dev/tty for reading and writing and keeps the settings it has then:
// they are what the terminal is put back to at the end. False when there is no
// controlling terminal; every other call is then a harmless no-op.
bool TerminalOpen();
bool TerminalIsOpen();

// No echo, no line buffering, no output processing; Ctrl+C and Ctrl+\ come as
// keys, while the suspend key (Ctrl+Z) still stops the program, as in less.
// A second call changes nothing.
void TerminalEnterRaw();
// The settings found at TerminalOpen again, so a child gets a cooked terminal;
// TerminalEnterRaw re-enters afterwards.
void TerminalLeaveRaw();

// Raw mode, the cursor hidden and, when switchScreen, the alternate screen,
// which keeps what the window showed before.
void TerminalTakeOver(bool switchScreen);
// Bytes sent first whenever the terminal is given back (pictures to delete, say).
void TerminalSetFarewell(const std::string& farewell);

// Gives back what TerminalTakeOver took: colours reset, screen cleared, cursor
// visible, the main screen again, then the settings found at TerminalOpen.
// Then writes the held messages. Safe to call any number of times.
void TerminalRestore();

// Text for standard error that would be lost on the program's screen: written
// by TerminalRestore, once the user's own screen is back.
void TerminalHoldMessages(const std::string& text);

// True when standard error is shown on this terminal.
bool TerminalShowsErrors();

// Sends all bytes, waiting for a slow terminal. Once a terminating signal is
// recorded, a terminal that takes nothing gets a tenth of a second before the
// rest is dropped: a stalled terminal never keeps the program from ending.
void TerminalWrite(const std::string& bytes);

// Window size in character cells; false when it cannot be read.
bool TerminalSize(int& rows, int& cols);

// The size of one character cell in pixels, as the terminal reports it; false
// when it does not (many terminals and multiplexers give 0).
bool TerminalCellPixels(int& width, int& height);

// Waits up to timeoutMs for input and reads what is there.
// Returns the byte count, 0 on timeout or interruption, -1 when input is closed.
int TerminalRead(char* buffer, int capacity, int timeoutMs);

// SIGINT, SIGTERM, SIGHUP, SIGTSTP and SIGWINCH are recorded, nothing more.
void TerminalInstallSignalHandlers();
// Those signals, for a child that must get them back at their default.
const std::vector<int>& TerminalCaughtSignals();
// The terminating signal recorded so far, 0 when none.
int TerminalPendingSignal();
// True once after each window resize, and after the program was suspended and
// resumed: either way the screen must be drawn again in full.
bool TerminalTakeResize();
// When a terminating signal was recorded: restore the terminal and die of that
// signal, as the shell expects. Called from main paths, never from a handler.
void TerminalLeaveOnSignal();

// True when a suspension (Ctrl+Z, SIGTSTP) has been asked for.
bool TerminalSuspendAsked();
// When a suspension was asked for: gives the terminal back as TerminalRestore
// does (but keeps the messages), stops this process, and once it is continued
// takes the terminal over again as it was. True when it did.
bool TerminalSuspendIfAsked();
