// Runs a program in a real terminal emulator (a detached tmux server of its
// own, its socket in the test's scratch folder) and reads back what it shows:
// every cell's glyph and colours, the cursor, and the raw bytes the program wrote.
#pragma once

#include <string>
#include <vector>

#include "tests/support/ScratchFolder.h"
#include "tests/support/VtScreen.h"
#include "tests/support/WaitUntil.h"

// SGR words as tmux reports them: "97", "38;2;255;255;85"; "39" and "49" are the defaults.
using PaneCell = VtCell;

class TmuxPane {
  public:
    // Starts command (run by sh) in a rows x columns window, in folder, which
    // must outlive the pane. The command waits until Go(), so that the raw
    // output is recorded from its first byte.
    TmuxPane(const ScratchFolder& folder, const std::string& command, int rows, int columns);
    ~TmuxPane(); // ends the server and all that runs in it
    TmuxPane(const TmuxPane&) = delete;
    TmuxPane& operator=(const TmuxPane&) = delete;

    static bool TmuxInstalled();
    bool Started() const { return ServerStarted; }

    void Go();
    void SendKeys(const std::string& keys); // tmux key names, e.g. "Up", "Escape", "x"
    void TypeLine(const std::string& line); // the characters as they are, then Enter
    void Resize(int rows, int columns);

    // Reads the screen now.
    std::vector<std::vector<PaneCell>> Capture();
    // The screen as tmux prints it: a line a row, colours as escape sequences.
    std::string CaptureText();
    std::vector<std::string> ScreenLines(); // glyphs only, a string a row
    bool CursorVisible();
    int CursorRow();    // 1-based
    int CursorColumn(); // 1-based
    bool AlternateScreenOn();
    std::string Title(); // the window title a program set, or tmux's own
    std::string RawOutput();

    // Polls until the text appears on the screen (or the time runs out).
    bool WaitForText(const std::string& text, int timeoutMs = 10000);
    // Polls until the file exists in folder.
    bool WaitForFile(const std::string& name, int timeoutMs = 10000);

    const ScratchFolder& Folder;

  private:
    std::string Tmux(const std::string& arguments, int* status = nullptr);
    std::string Socket;
    bool ServerStarted = false;
};

// A command for a pane that runs program (a program and its arguments as shell
// words) in the foreground, as typed at a prompt, and leaves files that tell
// how it went: .before and .after hold `stty <sttyOption>` from before and
// after it, .pid its process id, .status its exit status; .done comes last.
std::string RecordedRun(const std::string& program, const std::string& sttyOption = "-g");

// A command for a pane: an interactive bash with job control and "$ " as its
// prompt, which keeps no history.
std::string InteractiveShell();

// A user's session around program, for a pane: three earlier lines
// ("earlier 1" to "earlier 3"), the program as RecordedRun runs it with
// `stty -a`, then "AFTER" where the shell's next text goes.
std::string SessionAround(const std::string& program);

// What is wrong with what the session's program left behind, once .done is
// there; empty when nothing: the earlier lines are on the screen, "AFTER"
// starts a row, no cell keeps a colour, the alternate screen is off, the
// cursor visible and the terminal settings are the ones from before.
std::string LeftBehind(TmuxPane& pane);

// In a pane running InteractiveShell(): the session's earlier lines and
// `stty -a` into .before, then program, typed at the prompt.
void TypeSession(TmuxPane& pane, const std::string& program);
// Ctrl+Z typed; what is wrong with what the shell then shows, empty when
// nothing: its own screen without colour, the cursor, the settings of .before.
std::string SuspendProblems(TmuxPane& pane);
// Q typed to end the program, then the session's end typed: LeftBehind's answer.
std::string EndSession(TmuxPane& pane);

// How many different background colours the window shows: one for the blue
// screen, many for a picture drawn in coloured blocks.
size_t BackgroundColours(TmuxPane& pane);
