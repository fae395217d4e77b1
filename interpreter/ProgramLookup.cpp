#include "interpreter/ProgramLookup.h"

#include "common/Text.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

std::string JoinPath(const std::string& folder, const std::string& fileName) {
    if (!folder.empty() && folder.back() == '/')
        return folder + fileName;
    return folder + "/" + fileName;
}

bool IsExecutableFile(const std::string& path) {
    struct stat status;
    return stat(path.c_str(), &status) == 0 && S_ISREG(status.st_mode) &&
           faccessat(AT_FDCWD, path.c_str(), X_OK, AT_EACCESS) == 0;
}

// The best entry for one candidate seen so far in a folder.
struct Match {
    std::string EntryName;
    bool Exact = false;
};

bool IsBetter(const std::string& entryName, bool exact, const Match& best) {
    if (best.EntryName.empty())
        return true;
    if (exact != best.Exact)
        return exact;
    return entryName < best.EntryName;
}

bool FindInFolder(const std::string& folder, const std::vector<std::string>& candidates,
                  std::string& programPath) {
    // The common case, the name spelled as on disk, needs no directory scan.
    if (IsExecutableFile(JoinPath(folder, candidates[0]))) {
        programPath = JoinPath(folder, candidates[0]);
        return true;
    }
    DIR* directory = opendir(folder.c_str());
    if (!directory)
        return false;
    std::vector<Match> best(candidates.size());
    while (dirent* entry = readdir(directory)) {
        std::string entryName = entry->d_name;
        for (size_t i = 0; i < candidates.size(); ++i) {
            if (!SameIgnoringCase(entryName, candidates[i]))
                continue;
            bool exact = entryName == candidates[i];
            if (IsBetter(entryName, exact, best[i]) &&
                IsExecutableFile(JoinPath(folder, entryName)))
                best[i] = Match{entryName, exact};
        }
    }
    closedir(directory);
    for (const Match& match : best) {
        if (!match.EntryName.empty()) {
            programPath = JoinPath(folder, match.EntryName);
            return true;
        }
    }
    return false;
}

} // namespace

std::vector<std::string> SearchFolders(const std::string& name, const std::string& pathVariable) {
    size_t slash = name.rfind('/');
    if (slash != std::string::npos)
        return {slash == 0 ? std::string("/") : name.substr(0, slash)};
    std::vector<std::string> folders{"."};
    size_t start = 0;
    while (start <= pathVariable.size()) {
        size_t colon = pathVariable.find(':', start);
        if (colon == std::string::npos)
            colon = pathVariable.size();
        if (colon > start)
            folders.push_back(pathVariable.substr(start, colon - start));
        start = colon + 1;
    }
    return folders;
}

std::string FilePart(const std::string& name) {
    size_t slash = name.rfind('/');
    return slash == std::string::npos ? name : name.substr(slash + 1);
}

std::vector<std::string> CandidateNames(const std::string& fileName) {
    // A leading dot marks a hidden file, not an extension.
    if (fileName.find('.', 1) != std::string::npos)
        return {fileName};
    return {fileName, fileName + ".COM", fileName + ".EXE"};
}

bool FindProgramIn(const std::vector<std::string>& folders, const std::string& fileName,
                   std::string& programPath) {
    if (fileName.empty() || fileName == "." || fileName == "..")
        return false;
    std::vector<std::string> candidates = CandidateNames(fileName);
    for (const std::string& folder : folders)
        if (FindInFolder(folder, candidates, programPath))
            return true;
    return false;
}

bool FindProgram(const std::string& name, const std::string& pathVariable,
                 std::string& programPath) {
    return FindProgramIn(SearchFolders(name, pathVariable), FilePart(name), programPath);
}
