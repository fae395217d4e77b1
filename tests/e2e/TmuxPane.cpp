/*
 * Drives the pane by running the tmux client through a shell for each request and reading its
 * printed reply, so the pane's state stays in the server that Socket names. The constructor starts
 * a shell that loops until the file .go exists. Go() opens the recording to .raw and then creates
 * .go, so it has to come before a wait for the command's output. Screen reads are snapshots; the
 * two waits poll until the text or file is there.
 */
#include "tests/e2e/TmuxPane.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace {

// An inner quote closes the string, adds an escaped quote and opens it again: it's becomes
// 'it'\''s'. One shell undoes one layer, so nested calls match nested shells.
std::string Quote(const std::string& text) {
    std::string quoted = "'";
    for (char c : text)
        quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return quoted + "'";
}

std::string RunCapturing(const std::string& command) {
    std::string output;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe)
        return output;
    std::array<char, 4096> buffer;
    size_t count;
    while ((count = fread(buffer.data(), 1, buffer.size(), pipe)) > 0)
        output.append(buffer.data(), count);
    pclose(pipe);
    return output;
}

void Sleep(int ms) {
    std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}

} // namespace

TmuxPane::TmuxPane(const std::string& folder, const std::string& command, int rows, int columns)
    : Folder(folder) {
    // A server of its own for every pane: a name used again could reach a
    // server that is still shutting down.
    static std::atomic<int> PanesMade{0};
    Socket = "kolmiras-test-" + std::to_string(getpid()) + "-" + std::to_string(++PanesMade);
    // The sleep after the command keeps the pane open once the command has ended, so its last
    // screen can still be read.
    std::string waiting = "cd " + Quote(folder) + " && while [ ! -e .go ]; do sleep 0.02; done; " +
                          command + "; sleep 600";
    // Two layers of quotes: one for the shell that popen() starts, one for the shell in which tmux
    // runs its argument.
    Tmux("-f /dev/null new-session -d -x " + std::to_string(columns) + " -y " +
         std::to_string(rows) + " " + Quote("sh -c " + Quote(waiting)));
    Tmux("set-option -g status off");
    // The status line took a row of the window, so the size is set again once it is off.
    Tmux("resize-window -x " + std::to_string(columns) + " -y " + std::to_string(rows));
}

TmuxPane::~TmuxPane() {
    Tmux("kill-server");
}

std::string TmuxPane::Tmux(const std::string& arguments) {
    return RunCapturing("tmux -L " + Socket + " " + arguments + " 2>/dev/null");
}

void TmuxPane::Go() {
    // With -o, a second pipe-pane closes the open pipe, so another Go() would end the recording.
    Tmux("pipe-pane -o " + Quote("cat > " + Quote(Folder + "/.raw")));
    Sleep(50);
    WriteFile(Folder + "/.go", "");
}

void TmuxPane::SendKeys(const std::string& keys) {
    Tmux("send-keys " + keys);
}

void TmuxPane::Resize(int rows, int columns) {
    Tmux("resize-window -x " + std::to_string(columns) + " -y " + std::to_string(rows));
}

std::vector<std::vector<PaneCell>> TmuxPane::Capture() {
    // tmux carries colours from one line to the next, so the lines go through
    // one terminal, each placed at the start of its row.
    std::string output = Tmux("capture-pane -p -e -N");
    std::vector<std::string> lines;
    std::stringstream stream(output);
    std::string line;
    // Counts bytes, escape sequences included, so it is at least the number of columns a line
    // fills and no line wraps.
    size_t widest = 1;
    while (std::getline(stream, line)) {
        lines.push_back(line);
        widest = std::max(widest, line.size());
    }
    VtScreen terminal(static_cast<int>(lines.size()) + 1, static_cast<int>(widest) + 1);
    std::vector<std::vector<PaneCell>> rows;
    for (size_t i = 0; i < lines.size(); ++i) {
        int row = static_cast<int>(i) + 1;
        terminal.Apply("\x1b[" + std::to_string(row) + ";1H" + lines[i]);
        std::vector<PaneCell> cells;
        for (int column = 1; column < terminal.CursorColumn; ++column)
            cells.push_back(terminal.At(row, column));
        rows.push_back(cells);
    }
    return rows;
}

std::string TmuxPane::Text(int row) {
    std::string output = Tmux("capture-pane -p -N");
    std::stringstream stream(output);
    std::string line;
    for (int i = 1; std::getline(stream, line); ++i)
        if (i == row)
            return line;
    return std::string();
}

bool TmuxPane::CursorVisible() {
    return Tmux("display -p '#{cursor_flag}'") == "1\n";
}

int TmuxPane::CursorRow() {
    // tmux counts from 0. An empty reply reads as 0 and gives row 1.
    return std::atoi(Tmux("display -p '#{cursor_y}'").c_str()) + 1;
}

int TmuxPane::CursorColumn() {
    return std::atoi(Tmux("display -p '#{cursor_x}'").c_str()) + 1;
}

std::string TmuxPane::RawOutput() {
    return ReadFile(Folder + "/.raw");
}

bool TmuxPane::WaitForText(const std::string& text, int timeoutMs) {
    // Adds up the sleeps alone, so the real wait is longer by the time the tmux calls take; a
    // timeout of 0 gives false without a look.
    for (int waited = 0; waited < timeoutMs; waited += 20) {
        if (Tmux("capture-pane -p").find(text) != std::string::npos)
            return true;
        Sleep(20);
    }
    return false;
}

bool TmuxPane::WaitForFile(const std::string& name, int timeoutMs) {
    for (int waited = 0; waited < timeoutMs; waited += 20) {
        if (access((Folder + "/" + name).c_str(), F_OK) == 0)
            return true;
        Sleep(20);
    }
    return false;
}

std::string ReadFile(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    std::stringstream content;
    content << file.rdbuf();
    return content.str();
}

void WriteFile(const std::string& path, const std::string& content, bool executable) {
    // The temporary stream closes at the end of this statement, so the content is written before
    // the mode changes.
    std::ofstream(path, std::ios::binary) << content;
    if (executable)
        chmod(path.c_str(), 0755);
}

std::string MakeTemporaryFolder() {
    const char* base = std::getenv("TMPDIR");
    std::string pattern = std::string(base ? base : "/tmp") + "/kolmiras-e2e-XXXXXX";
    // mkdtemp() replaces the X's in place, so it needs a writable, zero-terminated copy.
    std::vector<char> buffer(pattern.begin(), pattern.end());
    buffer.push_back('\0');
    return mkdtemp(buffer.data()) ? std::string(buffer.data()) : std::string();
}
