/*
 * Splits and joins paths at '/' and finds the on-disk spelling of a name whose case may differ.
 * The caller's test decides which entries count, so the same search serves different kinds of
 * file. A path with no match comes back unchanged, which lets a caller still create it.
 */
#include "interpreter/FolderEntry.h"

#include <dirent.h>

#include "common/Text.h"

std::string JoinPath(const std::string& folder, const std::string& name) {
    if (!folder.empty() && folder.back() == '/')
        return folder + name;
    return folder + '/' + name;
}

std::string FilePart(const std::string& path) {
    size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::string FolderPart(const std::string& path) {
    size_t slash = path.rfind('/');
    if (slash == std::string::npos)
        return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

std::string EntryIgnoringCase(const std::string& folder, const std::string& name, EntryTest test) {
    // The common case, the name spelled as on disk, needs no directory scan.
    if (test(JoinPath(folder, name)))
        return name;
    DIR* directory = opendir(folder.c_str());
    if (!directory)
        return "";
    std::string best;
    while (const dirent* entry = readdir(directory)) {
        const std::string entryName = entry->d_name;
        // Names that cannot beat the best so far are skipped before the test runs. For out.txt,
        // OUT.TXT wins over Out.txt because 'U' sorts before 'u'.
        if (!SameIgnoringCase(entryName, name) || (!best.empty() && entryName >= best))
            continue;
        if (test(JoinPath(folder, entryName)))
            best = entryName;
    }
    closedir(directory);
    return best;
}

std::string ExistingSpelling(const std::string& path, EntryTest test) {
    const std::string file = FilePart(path);
    if (file.empty() || file == "." || file == "..")
        return path;
    const std::string entry = EntryIgnoringCase(FolderPart(path), file, test);
    if (entry.empty())
        return path;
    // The folder part stays as written: docs/OUT.TXT keeps its first 12 - 7 = 5 characters, then
    // gains out.txt.
    return path.substr(0, path.size() - file.size()) + entry;
}
