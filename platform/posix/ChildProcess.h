// Starting a program and waiting for it, the way the launcher hands the screen
// to the command interpreter.
#pragma once

#include <string>

// Runs program with argv (null-terminated, argv[0] first) and environment
// (null-terminated), and waits until it ends. The child gets every signal this
// process catches or ignores at its default and none blocked, so Ctrl+C
// reaches it; this process ignores SIGINT and SIGQUIT meanwhile, as system(3)
// does. While it waits:
// - SIGTERM and SIGHUP are passed on to the child, which gets a short while
//   to end before it is killed; the signal stays recorded for the caller;
// - a suspension (Ctrl+Z, SIGTSTP) stops the child first, then this process;
//   once continued, the child is continued and asked to draw again.
// With errors not null the child's standard error comes through a pipe into
// it, to be shown once the terminal is the user's again.
// Returns 0, or the errno that kept the program from starting.
int RunChildAndWait(const char* program, char* const argv[], char* const environment[],
                    std::string* errors);
