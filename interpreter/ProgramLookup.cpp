#include "interpreter/ProgramLookup.h"

#include "common/Ascii.h"

#include <dirent.h>
#include <fcntl.h>
#include <string.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Tried in this order after the name as given.
const char* const Extensions[] = {".COM", ".EXE"};
const size_t MaxCandidates = 1 + sizeof Extensions / sizeof Extensions[0];

void SetJoinedPath(TextBuffer& path, const char* folder, const char* fileName) {
    path.Assign(folder);
    if (path.Empty() || path.CString()[path.Size() - 1] != '/')
        path.Append('/');
    path.Append(fileName);
}

bool IsExecutableFile(const char* path) {
    struct stat status;
    return stat(path, &status) == 0 && S_ISREG(status.st_mode) &&
           faccessat(AT_FDCWD, path, X_OK, AT_EACCESS) == 0;
}

// The best entry for one candidate seen so far in a folder.
struct Match {
    TextBuffer EntryName;
    bool Exact = false;
};

bool IsBetter(const char* entryName, bool exact, const Match& best) {
    if (best.EntryName.Empty())
        return true;
    if (exact != best.Exact)
        return exact;
    return strcmp(entryName, best.EntryName.CString()) < 0;
}

// Each entry is checked against every candidate, so one pass over the folder
// serves them all.
void ScanFolder(DIR* directory, const char* folder, const WordList& candidates, Match* best,
                TextBuffer& path) {
    while (dirent* entry = readdir(directory)) {
        size_t i = 0;
        for (const char* candidate = candidates.First(); candidate;
             candidate = candidates.Next(candidate), ++i) {
            if (!SameIgnoringCase(entry->d_name, candidate))
                continue;
            bool exact = strcmp(entry->d_name, candidate) == 0;
            if (!IsBetter(entry->d_name, exact, best[i]))
                continue;
            SetJoinedPath(path, folder, entry->d_name);
            if (!IsExecutableFile(path.CString()))
                continue;
            best[i].EntryName.Assign(entry->d_name);
            best[i].Exact = exact;
        }
    }
}

bool FindInFolder(const char* folder, const WordList& candidates, TextBuffer& programPath) {
    // The common case, the name spelled as on disk, needs no directory scan.
    SetJoinedPath(programPath, folder, candidates.First());
    if (IsExecutableFile(programPath.CString()))
        return true;
    DIR* directory = opendir(folder);
    if (!directory)
        return false;
    Match best[MaxCandidates];
    ScanFolder(directory, folder, candidates, best, programPath);
    closedir(directory);
    for (const Match& match : best) {
        if (!match.EntryName.Empty()) {
            SetJoinedPath(programPath, folder, match.EntryName.CString());
            return true;
        }
    }
    return false;
}

} // namespace

void SearchFolders(const char* name, const char* pathVariable, WordList& folders) {
    const char* slash = strrchr(name, '/');
    if (slash) {
        if (slash == name)
            folders.Add("/");
        else
            folders.Add(name, static_cast<size_t>(slash - name));
        return;
    }
    folders.Add(".");
    for (const char* start = pathVariable;; ++start) {
        const char* colon = strchr(start, ':');
        size_t length = colon ? static_cast<size_t>(colon - start) : strlen(start);
        if (length > 0)
            folders.Add(start, length);
        if (!colon)
            return;
        start = colon;
    }
}

const char* FilePart(const char* name) {
    const char* slash = strrchr(name, '/');
    return slash ? slash + 1 : name;
}

void CandidateNames(const char* fileName, WordList& names) {
    names.Add(fileName);
    // A leading dot marks a hidden file, not an extension.
    if (fileName[0] != '\0' && strchr(fileName + 1, '.'))
        return;
    for (const char* extension : Extensions) {
        TextBuffer name(fileName);
        name.Append(extension);
        names.Add(name.CString(), name.Size());
    }
}

bool FindProgramIn(const WordList& folders, const char* fileName, TextBuffer& programPath) {
    if (fileName[0] == '\0' || strcmp(fileName, ".") == 0 || strcmp(fileName, "..") == 0)
        return false;
    WordList candidates;
    CandidateNames(fileName, candidates);
    TextBuffer path;
    for (const char* folder = folders.First(); folder; folder = folders.Next(folder)) {
        if (FindInFolder(folder, candidates, path)) {
            programPath.Swap(path);
            return true;
        }
    }
    return false;
}

bool FindProgram(const char* name, const char* pathVariable, TextBuffer& programPath) {
    WordList folders;
    SearchFolders(name, pathVariable, folders);
    return FindProgramIn(folders, FilePart(name), programPath);
}
