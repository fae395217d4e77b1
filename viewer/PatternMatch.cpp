/*
 * Finds files from DOS-style names, ignoring ASCII case and taking either slash as separator.
 * ListMatchingFiles and ResolveOutputPath both split off the directory with SplitDosPath and turn
 * it into a real one with ResolveDirectory, which looks up one part at a time through
 * FindEntryIgnoringCase. Listing then tests each entry's name with WildcardMatches, while an
 * output path looks for one existing file. NameOrderLess orders the listed files and also decides
 * between names that differ only in case.
 */
#include "viewer/PatternMatch.h"

#include "common/Text.h"

#include <algorithm>
#include <dirent.h>
#include <sys/stat.h>

namespace {

constexpr char DefaultNamePattern[] = "*.pcx";

bool IsSeparator(char c) {
    return c == '\\' || c == '/';
}

bool HasWildcard(const std::string& text) {
    return text.find_first_of("*?") != std::string::npos;
}

std::string JoinPath(const std::string& directory, const std::string& name) {
    // The current directory adds no prefix, so names come out as "B.PCX" and not "./B.PCX". The
    // root has its own case to avoid a double slash.
    if (directory == ".")
        return name;
    if (directory == "/")
        return "/" + name;
    return directory + "/" + name;
}

// Dynamic programming over (pattern position, name position), one pattern row
// at a time from the end, so no input can make it take exponential time.
bool MatchFromTable(const std::string& pattern, const std::string& name) {
    const size_t nameLength = name.size();
    std::vector<char> next(nameLength + 1, 0), current(nameLength + 1, 0);
    next[nameLength] = 1; // the empty rest of the pattern fits only the empty rest of the name
    for (size_t i = pattern.size(); i-- > 0;) {
        const char p = UpperAscii(pattern[i]);
        // At this point next[j] says whether the pattern after position i fits the name from j on.
        // Going from the end down means current[j + 1] is already set for this row when '*' reads
        // it, so nothing left over from the swap is used.
        for (size_t j = nameLength + 1; j-- > 0;) {
            const bool atEnd = j == nameLength;
            const char n = atEnd ? '\0' : UpperAscii(name[j]);
            bool fits = false;
            // A '*' either matches nothing (next[j]) or takes one more character and stays in
            // force (current[j + 1]).
            if (p == '*')
                fits = next[j] || (!atEnd && current[j + 1]);
            else if (p == '?')
                fits = (!atEnd && next[j + 1]) || ((atEnd || n == '.') && next[j]);
            else if (p == '.')
                fits = (!atEnd && n == '.' && next[j + 1]) || (atEnd && next[j]);
            else
                fits = !atEnd && n == p && next[j + 1];
            current[j] = fits ? 1 : 0;
        }
        next.swap(current);
    }
    return next[0] != 0;
}

// The real directory (or regular file, as asked) whose name equals wanted
// ignoring case, preferring an exact match; empty when there is none.
std::string FindEntryIgnoringCase(const std::string& directory, const std::string& wanted,
                                  bool wantDirectory) {
    // Since stat follows symlinks, a link to a directory or regular file counts as what it points
    // to.
    auto isWanted = [&](const std::string& name) {
        struct stat info;
        if (stat(JoinPath(directory, name).c_str(), &info) != 0)
            return false;
        return wantDirectory ? S_ISDIR(info.st_mode) : S_ISREG(info.st_mode);
    };
    if (isWanted(wanted))
        return wanted;
    std::vector<std::string> candidates;
    DIR* listing = opendir(directory.c_str());
    if (!listing)
        return std::string();
    while (dirent* entry = readdir(listing)) {
        std::string name = entry->d_name;
        if (SameIgnoringCase(name, wanted))
            candidates.push_back(name);
    }
    closedir(listing);
    // Sorting makes the choice independent of the order in which the directory lists its entries.
    // With "PICS" and "Pics" present and "pics" asked for, "PICS" is taken. A candidate of the
    // wrong kind is passed over.
    std::sort(candidates.begin(), candidates.end(), NameOrderLess);
    for (const std::string& name : candidates)
        if (isWanted(name))
            return name;
    return std::string();
}

std::vector<std::string> SplitAtSeparators(const std::string& text) {
    std::vector<std::string> parts;
    std::string part;
    for (char c : text) {
        if (IsSeparator(c)) {
            // Separators in a row, or at either end, produce no empty parts.
            if (!part.empty())
                parts.push_back(part);
            part.clear();
        } else {
            part += c;
        }
    }
    if (!part.empty())
        parts.push_back(part);
    return parts;
}

// Turns the typed directory part into a real path, finding each directory
// ignoring case. False when one of them does not exist.
bool ResolveDirectory(const std::string& typed, std::string& real) {
    // The split below drops the leading separator, so whether the path is absolute has to be noted
    // first.
    const bool absolute = !typed.empty() && IsSeparator(typed[0]);
    real = absolute ? "/" : ".";
    for (const std::string& part : SplitAtSeparators(typed)) {
        std::string found = part;
        // "." and ".." are used as they are, without a lookup. Typed "..\pics\" goes from "." to
        // ".." and then, if the directory is really named PICS, to "../PICS".
        if (part != "." && part != "..") {
            found = FindEntryIgnoringCase(real, part, true);
            if (found.empty())
                return false;
        }
        real = JoinPath(real, found);
    }
    return true;
}

// Splits at the last separator; the directory part keeps its separator.
bool SplitDosPath(const std::string& dosPath, std::string& typedDirectory, std::string& name,
                  std::string& error) {
    const bool driveLetter = dosPath.size() >= 2 && dosPath[1] == ':' &&
                             UpperAscii(dosPath[0]) >= 'A' && UpperAscii(dosPath[0]) <= 'Z';
    if (driveLetter) {
        error = "Drive letters are not supported: " + dosPath;
        return false;
    }
    const size_t lastSeparator = dosPath.find_last_of("\\/");
    const bool hasDirectory = lastSeparator != std::string::npos;
    // "pics\*.pcx" gives "pics\" and "*.pcx". Keeping the separator lets ListMatchingFiles put the
    // typed directory and a file name together by plain appending.
    typedDirectory = hasDirectory ? dosPath.substr(0, lastSeparator + 1) : std::string();
    name = hasDirectory ? dosPath.substr(lastSeparator + 1) : dosPath;
    return true;
}

bool IsRegularFile(const std::string& path) {
    struct stat info;
    return stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

} // namespace

bool WildcardMatches(const std::string& pattern, const std::string& name) {
    // A final dot asks for names without an extension: "*." fits "README" but not "A.PCX". The dot
    // is taken off before matching, as the test for a dot in the name has done its work.
    if (!pattern.empty() && pattern.back() == '.' && pattern != "." && pattern != "..") {
        if (name.find('.') != std::string::npos)
            return false;
        return MatchFromTable(pattern.substr(0, pattern.size() - 1), name);
    }
    return MatchFromTable(pattern, name);
}

// Compares upper-cased bytes, so "B10" comes before "B2", and a name comes before a longer one
// that starts with it. Names equal but for case are ordered by their exact bytes, so only
// identical names count as equal, as a consistent sort needs.
bool NameOrderLess(const std::string& left, const std::string& right) {
    const size_t common = std::min(left.size(), right.size());
    for (size_t i = 0; i < common; ++i) {
        unsigned char a = static_cast<unsigned char>(UpperAscii(left[i]));
        unsigned char b = static_cast<unsigned char>(UpperAscii(right[i]));
        if (a != b)
            return a < b;
    }
    if (left.size() != right.size())
        return left.size() < right.size();
    return left < right;
}

bool ListMatchingFiles(const std::string& pattern, std::vector<MatchedFile>& files,
                       std::string& error) {
    files.clear();
    const std::string noMatch = "No file matches " + pattern;
    std::string typedDirectory, namePattern;
    if (!SplitDosPath(pattern, typedDirectory, namePattern, error))
        return false;
    // A pattern that ends in a separator, such as "pics\", means the default pattern within that
    // directory.
    if (namePattern.empty())
        namePattern = DefaultNamePattern;
    if (HasWildcard(typedDirectory)) {
        error = "Wildcards are allowed only in the file name: " + pattern;
        return false;
    }
    std::string directory;
    if (!ResolveDirectory(typedDirectory, directory)) {
        error = noMatch;
        return false;
    }
    DIR* listing = opendir(directory.c_str());
    if (!listing) {
        error = noMatch;
        return false;
    }
    std::vector<std::string> names;
    while (dirent* entry = readdir(listing)) {
        std::string name = entry->d_name;
        if (name == "." || name == "..")
            continue;
        // The name is tested first, so only entries that match cost a stat call.
        if (WildcardMatches(namePattern, name) && IsRegularFile(JoinPath(directory, name)))
            names.push_back(name);
    }
    closedir(listing);
    if (names.empty()) {
        error = noMatch;
        return false;
    }
    std::sort(names.begin(), names.end(), NameOrderLess);
    // Each file gets its real path and the name in the form the user typed: for "pics\*.pcx" in a
    // directory PICS, "PICS/B.PCX" and "pics\B.PCX".
    for (const std::string& name : names)
        files.push_back({JoinPath(directory, name), typedDirectory + name});
    return true;
}

bool ResolveOutputPath(const std::string& dosPath, std::string& path, std::string& error) {
    if (dosPath == "-") {
        path = dosPath;
        return true;
    }
    std::string typedDirectory, name;
    if (!SplitDosPath(dosPath, typedDirectory, name, error))
        return false;
    std::string directory;
    // ResolveDirectory comes last because it fills directory, which is used only when all three
    // tests pass. The directory must exist already; the file need not.
    if (name.empty() || HasWildcard(dosPath) || !ResolveDirectory(typedDirectory, directory)) {
        error = "Cannot write to " + dosPath;
        return false;
    }
    // A file already there under another case is the one DOS would overwrite.
    const std::string existing = FindEntryIgnoringCase(directory, name, false);
    path = JoinPath(directory, existing.empty() ? name : existing);
    return true;
}
