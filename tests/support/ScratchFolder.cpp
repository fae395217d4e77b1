/*
 * Makes a uniquely named folder, reads and writes files under it by relative name, and removes it
 * with its contents on destruction. File turns each name into a path below Root, which stays fixed
 * once the constructor ends.
 */
#include "tests/support/ScratchFolder.h"

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

ScratchFolder::ScratchFolder() {
    const char* base = std::getenv("TMPDIR");
    std::string pattern = std::string(base && *base ? base : "/tmp") + "/kolmiras-test-XXXXXX";
    // mkdtemp replaces the X's in pattern itself, so the string holds the real name only after the
    // call.
    if (!mkdtemp(&pattern[0]))
        throw std::runtime_error("cannot make a scratch folder from " + pattern);
    Root = pattern;
}

ScratchFolder::~ScratchFolder() {
    // A program a test started may still be ending and write a last file
    // while the folder goes: try again a few times.
    for (int attempt = 0; attempt < 50; ++attempt) {
        // The error_code forms keep a failed removal from throwing out of the destructor; 50
        // pauses of 10 ms add up to half a second at most before it gives up.
        std::error_code ignored;
        std::filesystem::remove_all(Root, ignored);
        if (!std::filesystem::exists(Root, ignored))
            return;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
}

void ScratchFolder::Write(const std::string& name, const std::string& text, mode_t mode) const {
    const std::string path = File(name);
    std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
    // chmod sets the mode exactly, where the umask would limit one given at creation.
    chmod(path.c_str(), mode);
}

void ScratchFolder::Write(const std::string& name, const std::vector<unsigned char>& bytes,
                          mode_t mode) const {
    Write(name, std::string(bytes.begin(), bytes.end()), mode);
}

std::string ScratchFolder::Read(const std::string& name) const {
    std::ifstream file(File(name), std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

bool ScratchFolder::Exists(const std::string& name) const {
    struct stat info;
    return stat(File(name).c_str(), &info) == 0;
}

bool ScratchFolder::MakeFolder(const std::string& name) const {
    return mkdir(File(name).c_str(), 0755) == 0;
}

std::set<std::string> ScratchFolder::Entries() const {
    std::set<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(Root))
        names.insert(entry.path().filename().string());
    return names;
}
