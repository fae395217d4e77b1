// Scratch folders and files for the interpreter's lookup and run tests.
#pragma once

#include <filesystem>
#include <fstream>
#include <set>
#include <stdlib.h>
#include <string>
#include <sys/stat.h>

// A fresh folder under the system's temporary folder, removed with all it holds.
class TempFolder {
  public:
    TempFolder() {
        // mkdtemp overwrites the six X's in this string with the name it picks, so it needs a
        // writable buffer. Path is set only on success; when it stays empty, the destructor has
        // nothing to remove.
        std::string pattern =
            (std::filesystem::temp_directory_path() / "kolmiras-interpreter-XXXXXX").string();
        if (mkdtemp(&pattern[0]))
            Path = pattern;
    }
    ~TempFolder() {
        // With an error_code, remove_all reports a failure there instead of throwing out of the
        // destructor.
        std::error_code ignored;
        if (!Path.empty())
            std::filesystem::remove_all(Path, ignored);
    }
    // A copy would share Path, and the first of the two destroyed would delete the folder under
    // the other.
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    std::string operator/(const std::string& name) const { return Path + "/" + name; }

    std::string Path;
};

inline void WriteFile(const std::string& path, const std::string& content, mode_t mode = 0644) {
    std::ofstream(path, std::ios::binary) << content;
    // chmod is not narrowed by the umask, so the file gets exactly the mode asked for.
    chmod(path.c_str(), mode);
}

inline bool FileExists(const std::string& path) {
    struct stat status;
    return stat(path.c_str(), &status) == 0;
}

inline std::string ReadFile(const std::string& path) {
    // A file that cannot be opened reads as an empty string.
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

inline std::set<std::string> FolderEntries(const std::string& path) {
    std::set<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(path))
        names.insert(entry.path().filename().string());
    return names;
}
