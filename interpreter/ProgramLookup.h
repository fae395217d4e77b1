// Finding the file a command names, the way DOS did: the current folder first,
// then each PATH folder; names compared without regard to ASCII case; a name
// without an extension also tried with .COM, then .EXE. Only regular,
// executable files count.
#pragma once

#include <string>
#include <vector>

// The folders to search for name, in order. A name holding a folder part is
// looked for there only; otherwise the current folder ("."), then each PATH
// entry (an empty entry is the current folder again and is left out).
std::vector<std::string> SearchFolders(const std::string& name, const std::string& pathVariable);

// The file names to try for fileName, best first: the name as given, then with
// .COM and .EXE appended when it has no extension.
std::vector<std::string> CandidateNames(const std::string& fileName);

// Within each folder every candidate is tried in order; among entries that
// match a candidate, the one spelled exactly so wins, then the first by byte
// order.
bool FindProgramIn(const std::vector<std::string>& folders, const std::string& fileName,
                   std::string& programPath);

// Both steps: SearchFolders, then FindProgramIn with the name's file part.
bool FindProgram(const std::string& name, const std::string& pathVariable,
                 std::string& programPath);
