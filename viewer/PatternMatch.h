// DOS file names and wildcards on a POSIX file system: "*" and "?" in the last
// part only, backslash (or slash) between directories, ASCII case ignored both
// in the directories and in the file name.
#pragma once

#include <string>
#include <vector>

// True when name fits the wildcard pattern, ASCII case ignored. "*" takes any
// run of characters, "?" one character, or none at the end of the name or
// before its dot, as DOS pads names; "NAME.*" also fits "NAME", and a
// pattern ending in "." fits only names without a dot.
bool WildcardMatches(const std::string& pattern, const std::string& name);

// Case-insensitive byte order, ties broken by the exact bytes so the order is total.
bool NameOrderLess(const std::string& left, const std::string& right);

struct MatchedFile {
    std::string Path;      // the path to open
    std::string ShownName; // the directory as typed and the real file name, for messages
};

// The regular files in the pattern's directory that fit its last part, in name
// order. False with a one-line message when nothing fits or the pattern cannot
// be used (a drive letter, wildcards in a directory).
bool ListMatchingFiles(const std::string& pattern, std::vector<MatchedFile>& files,
                       std::string& error);

// Where /o:FILE writes: the directories found ignoring case, and an existing
// file of that name in another case reused. False with a message for a drive
// letter, wildcards, or a directory that does not exist. "-", standard
// output, stays as it is.
bool ResolveOutputPath(const std::string& dosPath, std::string& path, std::string& error);
