// The controlling terminal: the one place that opens it, switches raw mode on
// and off, installs the signal handlers and writes escape sequences' bytes.
// Raw mode sits behind one guard that remembers what it changed; every way out
// of a program (normal end, a recorded signal) goes through TerminalRestore.
#pragma once

#include <array>
#include <string>

// Opens /dev/tty for reading and writing. False when there is no controlling
// terminal; every other call is then a harmless no-op.
bool TerminalOpen();
bool TerminalIsOpen();

// No echo, no line buffering, no signals from keys, no output processing.
// Remembers the settings it found; a second call changes nothing.
void TerminalEnterRaw();

// Puts back the settings found by TerminalEnterRaw (if it changed them), then
// sends "colours reset, cursor visible". Safe to call any number of times.
void TerminalRestore();

// Like TerminalRestore, but keeps the terminal open and forgets raw mode so a
// child program gets a cooked terminal; TerminalEnterRaw re-enters afterwards.
void TerminalLeaveRaw();

// Sends all bytes in as few writes as it can; errors (a hung-up terminal) are dropped.
void TerminalWrite(const std::string& bytes);

// Window size in character cells; false when it cannot be read.
bool TerminalSize(int& rows, int& cols);

// The size of one character cell in pixels, as the terminal reports it; false
// when it does not (many terminals and multiplexers give 0).
bool TerminalCellPixels(int& width, int& height);

// Waits up to timeoutMs for input and reads what is there.
// Returns the byte count, 0 on timeout or interruption, -1 when input is closed.
int TerminalRead(char* buffer, int capacity, int timeoutMs);

// SIGINT, SIGTERM, SIGHUP and SIGWINCH are recorded, nothing more.
void TerminalInstallSignalHandlers();
// Those signals, for a child that must set them back to default before it execs.
const std::array<int, 4>& TerminalCaughtSignals();
// The terminating signal recorded so far, 0 when none.
int TerminalPendingSignal();
// True once after each window resize.
bool TerminalTakeResize();
// When a terminating signal was recorded: restore the terminal and die of that
// signal, as the shell expects. Called from main paths, never from a handler.
void TerminalLeaveOnSignal();
