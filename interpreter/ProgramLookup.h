// Finding the file a command names, the way DOS did: the current folder first,
// then each PATH folder; names compared without regard to ASCII case; a name
// without an extension also tried with .COM, then .EXE. Only regular,
// executable files count.
#pragma once

#include "interpreter/TextBuffer.h"
#include "interpreter/WordList.h"

// The folders to search for name, in order, added to folders. A name holding a
// folder part is looked for there only; otherwise the current folder ("."),
// then each PATH entry (an empty entry is the current folder again and is left
// out).
void SearchFolders(const char* name, const char* pathVariable, WordList& folders);

// The part of name after its last '/'.
const char* FilePart(const char* name);

// The file names to try for fileName, best first, added to names: the name as
// given, then with .COM and .EXE appended when it has no extension.
void CandidateNames(const char* fileName, WordList& names);

// Within each folder every candidate is tried in order; among entries that
// match a candidate, the one spelled exactly so wins, then the first by byte
// order, so the choice does not depend on the order of directory entries.
bool FindProgramIn(const WordList& folders, const char* fileName, TextBuffer& programPath);

// Both steps: SearchFolders, then FindProgramIn.
bool FindProgram(const char* name, const char* pathVariable, TextBuffer& programPath);
