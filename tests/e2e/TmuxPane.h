// Runs a program in a real terminal emulator (a detached tmux server of its
// own) and reads back what it shows: every cell's glyph and colours, the
// cursor, and the raw bytes the program wrote.
#pragma once

#include <string>
#include <vector>

#include "tests/support/VtScreen.h"

// SGR words as tmux reports them: "97", "38;2;255;255;85"; "39" and "49" are the defaults.
using PaneCell = VtCell;

class TmuxPane {
  public:
    // Starts command (run by sh) in a rows x columns window, in folder. The
    // command waits until Go(), so that the raw output is recorded from its first byte.
    TmuxPane(const std::string& folder, const std::string& command, int rows, int columns);
    ~TmuxPane();

    void Go();
    void SendKeys(const std::string& keys); // tmux key names, e.g. "Up", "Escape", "x"
    void Resize(int rows, int columns);

    // Reads the screen now.
    std::vector<std::vector<PaneCell>> Capture();
    std::string Text(int row); // 1-based row, glyphs only
    bool CursorVisible();
    int CursorRow();    // 1-based
    int CursorColumn(); // 1-based
    std::string RawOutput();

    // Polls until the text appears on the screen (or the time runs out).
    bool WaitForText(const std::string& text, int timeoutMs = 10000);
    // Polls until the file exists in folder.
    bool WaitForFile(const std::string& name, int timeoutMs = 10000);

    std::string Folder;

  private:
    std::string Tmux(const std::string& arguments);
    std::string Socket;
};

// Reads a file in full; empty when it is missing.
std::string ReadFile(const std::string& path);
void WriteFile(const std::string& path, const std::string& content, bool executable = false);
// A fresh empty folder under the system's temporary folder.
std::string MakeTemporaryFolder();
