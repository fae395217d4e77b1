// A scratch folder for a test: made fresh under TMPDIR (or /tmp) and removed
// with everything in it when the object goes, so no run leaves files behind.
#pragma once

#include <set>
#include <string>
#include <sys/types.h>
#include <vector>

class ScratchFolder {
  public:
    ScratchFolder(); // throws std::runtime_error when no folder can be made
    ~ScratchFolder();
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    const std::string& Path() const { return Root; }
    // name may hold folders of its own: "pics/A.PCX".
    std::string File(const std::string& name) const { return Root + "/" + name; }

    // Writes the file afresh and gives it mode (0755 for a program).
    void Write(const std::string& name, const std::string& text, mode_t mode = 0644) const;
    void Write(const std::string& name, const std::vector<unsigned char>& bytes,
               mode_t mode = 0644) const;
    // The whole file; empty when it is missing.
    std::string Read(const std::string& name) const;
    bool Exists(const std::string& name) const;
    bool MakeFolder(const std::string& name) const; // false when it could not be made
    // The names in the folder itself, without "." and "..".
    std::set<std::string> Entries() const;

  private:
    std::string Root;
};
