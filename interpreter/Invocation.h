// How the interpreter itself is called: "kolmiras-command /C COMMAND". Only the
// /C switch (either case) is understood; the words after it are the command.
#pragma once

#include <string>

// arguments are the interpreter's own count words, without argv[0]. The words
// after /C are joined with one blank into text. False with a message for a
// missing or unknown switch, text then left as it was.
bool CommandTextFromArguments(int count, const char* const* arguments, std::string& text,
                              std::string& error);
