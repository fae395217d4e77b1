// What the viewer's tests share: a scratch folder, picture files built byte by
// byte, and running VORKA.EXE as a separate process.
#pragma once

#include <array>
#include <string>
#include <vector>

using Bytes = std::vector<unsigned char>;
using Rgb = std::array<unsigned char, 3>;

// A fresh folder under the system's temporary folder, removed with its contents.
class ScratchFolder {
  public:
    ScratchFolder();
    ~ScratchFolder();
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    const std::string& Path() const { return Root; }
    std::string File(const std::string& name) const { return Root + "/" + name; }
    void Write(const std::string& name, const Bytes& bytes) const;
    void Write(const std::string& name, const std::string& text) const;
    std::string Read(const std::string& name) const;
    bool Exists(const std::string& name) const;
    void MakeFolder(const std::string& name) const;

  private:
    std::string Root;
};

// An 8-bit PCX with a 256-colour palette, run-length encoded; pixels are
// palette indices, rows top to bottom.
Bytes MakePcx8(int width, int height, const std::vector<unsigned char>& pixels,
               const std::vector<Rgb>& palette);
// A PCX of one colour.
Bytes MakeSolidPcx(int width, int height, Rgb colour);
// A DCX holding the given pages.
Bytes MakeDcx(const std::vector<Bytes>& pages);

struct ViewerRun {
    int Status = -1; // exit status, or 128 + signal
    std::string Output;
    std::string Errors;
};

std::string ViewerPath();

// Runs VORKA.EXE in folder with the arguments, in a session of its own so it
// has no controlling terminal.
ViewerRun RunViewer(const std::string& folder, const std::vector<std::string>& arguments);
