// Names on disk found the way DOS found them: equal but for the case of a to
// z (FAT names had none), so "OUT.TXT" is the file out.txt.
#pragma once

#include <string>

// folder and name joined with one '/'.
std::string JoinPath(const std::string& folder, const std::string& name);

// The part of path after its last '/'.
std::string FilePart(const std::string& path);

// The folder path names its file in: "." when it has no '/', "/" for the root.
std::string FolderPart(const std::string& path);

// Whether the entry at path counts for a search.
using EntryTest = bool (*)(const std::string& path);

// The entry of folder whose name equals name but for ASCII case and that test
// takes: name itself when test takes it, otherwise the first by byte order, so
// the choice does not depend on the order of directory entries. "" when none.
std::string EntryIgnoringCase(const std::string& folder, const std::string& name, EntryTest test);

// path with its file part spelled as the entry EntryIgnoringCase finds for it,
// or path as it is when there is none.
std::string ExistingSpelling(const std::string& path, EntryTest test);
