/*
 * Turns a command name into the path of an executable file. The name yields a list of folders and
 * a list of candidate file names, and the search goes through the candidates folder by folder
 * until an entry passes the executable test. When nothing matches, the caller's path is left
 * untouched.
 */
#include "interpreter/ProgramLookup.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "interpreter/FolderEntry.h"

namespace {

// Tried in this order after the name as given.
const char* const Extensions[] = {".COM", ".EXE"};

// stat follows symbolic links, so a link to a program counts. AT_EACCESS checks the effective user
// and group, the ones exec goes by.
bool IsExecutableFile(const std::string& path) {
    struct stat status;
    return stat(path.c_str(), &status) == 0 && S_ISREG(status.st_mode) &&
           faccessat(AT_FDCWD, path.c_str(), X_OK, AT_EACCESS) == 0;
}

} // namespace

std::vector<std::string> SearchFolders(const std::string& name, const std::string& pathVariable) {
    if (name.find('/') != std::string::npos)
        return {FolderPart(name)};
    std::vector<std::string> folders{"."};
    size_t start = 0;
    while (true) {
        size_t colon = pathVariable.find(':', start);
        size_t end = colon == std::string::npos ? pathVariable.size() : colon;
        // For "/a::/b" the empty middle entry is skipped, giving ".", "/a" and "/b".
        if (end > start)
            folders.push_back(pathVariable.substr(start, end - start));
        if (colon == std::string::npos)
            return folders;
        start = colon + 1;
    }
}

std::vector<std::string> CandidateNames(const std::string& fileName) {
    std::vector<std::string> names{fileName};
    // A leading dot marks a hidden file, not an extension.
    if (fileName.find('.', 1) != std::string::npos)
        return names;
    for (const char* extension : Extensions)
        names.push_back(fileName + extension);
    return names;
}

bool FindProgramIn(const std::vector<std::string>& folders, const std::string& fileName,
                   std::string& programPath) {
    if (fileName.empty() || fileName == "." || fileName == "..")
        return false;
    const std::vector<std::string> candidates = CandidateNames(fileName);
    // Folders form the outer loop, so a .EXE in an earlier folder beats a .COM in a later one.
    for (const std::string& folder : folders) {
        for (const std::string& candidate : candidates) {
            std::string entry = EntryIgnoringCase(folder, candidate, IsExecutableFile);
            if (!entry.empty()) {
                programPath = JoinPath(folder, entry);
                return true;
            }
        }
    }
    return false;
}

bool FindProgram(const std::string& name, const std::string& pathVariable,
                 std::string& programPath) {
    return FindProgramIn(SearchFolders(name, pathVariable), FilePart(name), programPath);
}
