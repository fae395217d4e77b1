#include "tests/e2e/TmuxPane.h"

#include <array>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace {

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

void ApplySgr(const std::string& parameters, PaneCell& pen) {
    std::vector<std::string> words;
    std::stringstream stream(parameters);
    std::string word;
    while (std::getline(stream, word, ';'))
        words.push_back(word);
    if (words.empty())
        words.push_back("0");
    for (size_t i = 0; i < words.size(); ++i) {
        int code = std::atoi(words[i].c_str());
        if (code == 0) {
            pen = PaneCell();
        } else if (code == 5) {
            pen.Blink = true;
        } else if (code == 25) {
            pen.Blink = false;
        } else if ((code == 38 || code == 48) && i + 1 < words.size()) {
            size_t count = words[i + 1] == "2" ? 5 : 3;
            std::string colour;
            for (size_t k = 0; k < count && i + k < words.size(); ++k)
                colour += (k ? ";" : "") + words[i + k];
            (code == 38 ? pen.Foreground : pen.Background) = colour;
            i += count - 1;
        } else if (code == 39) {
            pen.Foreground.clear();
        } else if (code == 49) {
            pen.Background.clear();
        } else if ((code >= 30 && code <= 37) || (code >= 90 && code <= 97)) {
            pen.Foreground = words[i];
        } else if ((code >= 40 && code <= 47) || (code >= 100 && code <= 107)) {
            pen.Background = words[i];
        }
    }
}

std::vector<PaneCell> ParseLine(const std::string& line, PaneCell& pen) {
    std::vector<PaneCell> cells;
    size_t i = 0;
    while (i < line.size()) {
        unsigned char byte = static_cast<unsigned char>(line[i]);
        if (byte == 0x1B && i + 1 < line.size() && line[i + 1] == '[') {
            size_t end = i + 2;
            while (end < line.size() && !(line[end] >= 0x40 && line[end] <= 0x7E))
                ++end;
            if (end < line.size() && line[end] == 'm')
                ApplySgr(line.substr(i + 2, end - i - 2), pen);
            i = end + 1;
            continue;
        }
        size_t length = byte >= 0xF0 ? 4 : byte >= 0xE0 ? 3 : byte >= 0xC0 ? 2 : 1;
        PaneCell cell = pen;
        cell.Glyph = line.substr(i, length);
        cells.push_back(cell);
        i += length;
    }
    return cells;
}

} // namespace

TmuxPane::TmuxPane(const std::string& folder, const std::string& command, int rows, int columns)
    : Folder(folder) {
    Socket = "kolmiras-test-" + std::to_string(getpid()) + "-" +
             std::to_string(reinterpret_cast<uintptr_t>(this) & 0xFFFFFF);
    std::string waiting = "cd " + Quote(folder) + " && while [ ! -e .go ]; do sleep 0.02; done; " +
                          command + "; sleep 600";
    Tmux("-f /dev/null new-session -d -x " + std::to_string(columns) + " -y " +
         std::to_string(rows) + " " + Quote("sh -c " + Quote(waiting)));
    Tmux("set-option -g status off");
    Tmux("resize-window -x " + std::to_string(columns) + " -y " + std::to_string(rows));
}

TmuxPane::~TmuxPane() {
    Tmux("kill-server");
}

std::string TmuxPane::Tmux(const std::string& arguments) {
    return RunCapturing("tmux -L " + Socket + " " + arguments + " 2>/dev/null");
}

void TmuxPane::Go() {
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
    std::string output = Tmux("capture-pane -p -e -N");
    std::vector<std::vector<PaneCell>> rows;
    std::stringstream stream(output);
    std::string line;
    PaneCell pen;
    while (std::getline(stream, line))
        rows.push_back(ParseLine(line, pen));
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
    return std::atoi(Tmux("display -p '#{cursor_y}'").c_str()) + 1;
}

int TmuxPane::CursorColumn() {
    return std::atoi(Tmux("display -p '#{cursor_x}'").c_str()) + 1;
}

std::string TmuxPane::RawOutput() {
    return ReadFile(Folder + "/.raw");
}

bool TmuxPane::WaitForText(const std::string& text, int timeoutMs) {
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
    std::ofstream(path, std::ios::binary) << content;
    if (executable)
        chmod(path.c_str(), 0755);
}

std::string MakeTemporaryFolder() {
    const char* base = std::getenv("TMPDIR");
    std::string pattern = std::string(base ? base : "/tmp") + "/kolmiras-e2e-XXXXXX";
    std::vector<char> buffer(pattern.begin(), pattern.end());
    buffer.push_back('\0');
    return mkdtemp(buffer.data()) ? std::string(buffer.data()) : std::string();
}
