// How the interpreter itself is called: "kolmiras-command /C COMMAND". Only the
// /C switch (either case) is understood; the words after it are the command.
#pragma once

#include <string>
#include <vector>

// arguments are the interpreter's own, without argv[0]. The words after /C are
// joined with one blank into text. False with a message for a missing or
// unknown switch.
bool CommandTextFromArguments(const std::vector<std::string>& arguments, std::string& text,
                              std::string& error);
