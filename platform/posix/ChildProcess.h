// Starting a program and waiting for it, the way the launcher hands the screen
// to the command interpreter.
#pragma once

// Runs program with argv (null-terminated, argv[0] first) and the current
// environment, and waits until it ends. The child gets the default action for
// every signal this process catches or ignores for it, so Ctrl+C reaches the
// child; this process ignores SIGINT and SIGQUIT meanwhile, as system(3) does.
// False when the program could not be started.
bool RunChildAndWait(const char* program, char* const argv[]);
