/*
 * Drives a detached tmux server through tmux's command line and judges what a program leaves on
 * its screen. The pane's methods build shell commands that Tmux runs, so the state lives in the
 * server and in files of the folder. The constructor starts a pane that waits for .go; Go first
 * sets up the recording and then releases it, after which the screen can be read and polled. The
 * functions outside the class build command lines for a pane, or type a session and collect its
 * problems as text. TypeSession has to come before SuspendProblems and EndSession, because both
 * compare with the .before file it has written.
 */
#include "tests/support/TmuxPane.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <set>
#include <sstream>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace {

// Nothing is special to the shell inside single quotes but the quote itself, which is written by
// closing, escaping and reopening: it's becomes 'it'\''s'. The result can be quoted again, which
// nested commands here rely on.
std::string Quote(const std::string& text) {
    std::string quoted = "'";
    for (char c : text)
        quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return quoted + "'";
}

// Runs command by sh and returns its output; status gets its exit status.
std::string RunCapturing(const std::string& command, int* status) {
    std::string output;
    FILE* pipe = popen(command.c_str(), "r");
    // If the shell cannot be started, status is left untouched, so callers who check it set it to
    // -1 beforehand.
    if (!pipe)
        return output;
    std::array<char, 4096> buffer;
    size_t count;
    // Reads to the end before pclose waits, or a command with much output could block on a full
    // pipe.
    while ((count = fread(buffer.data(), 1, buffer.size(), pipe)) > 0)
        output.append(buffer.data(), count);
    const int result = pclose(pipe);
    if (status)
        *status = result != -1 && WIFEXITED(result) ? WEXITSTATUS(result) : -1;
    return output;
}

} // namespace

TmuxPane::TmuxPane(const ScratchFolder& folder, const std::string& command, int rows, int columns)
    : Folder(folder), Socket(folder.File(".tmux-socket")) {
    // A server of its own for every pane, its socket in the pane's folder: no
    // other test's server is reached, and nothing is left behind.
    std::string waiting = "cd " + Quote(folder.Path()) +
                          " && while [ ! -e .go ]; do sleep 0.02; done; " + command + "; sleep 600";
    int status = -1;
    // Two shells read this command in turn, hence two layers of quotes: the first is removed by
    // the shell popen starts, the second by the one tmux starts. The empty configuration keeps a
    // user's tmux settings out, and the long sleep at the end of the command keeps the pane open,
    // so its screen can still be read after the program has ended.
    Tmux("-f /dev/null new-session -d -x " + std::to_string(columns) + " -y " +
             std::to_string(rows) + " " + Quote("sh -c " + Quote(waiting)),
         &status);
    ServerStarted = status == 0;
    // The status line would take a row from the window; once it is off, Resize sets the exact size
    // asked for.
    Tmux("set-option -g status off");
    Resize(rows, columns);
}

TmuxPane::~TmuxPane() {
    Tmux("kill-server");
    // The server may still be ending when kill-server returns; a pane made
    // next in the same folder must start a server of its own, not reach this
    // one, so its socket goes now.
    unlink(Socket.c_str());
}

bool TmuxPane::TmuxInstalled() {
    int status = -1;
    RunCapturing("tmux -V 2>/dev/null", &status);
    return status == 0;
}

std::string TmuxPane::Tmux(const std::string& arguments, int* status) {
    // The messages of tmux are dropped, so a failing command gives an empty string, which the
    // callers take as a plain result.
    return RunCapturing("tmux -S " + Quote(Socket) + " " + arguments + " 2>/dev/null", status);
}

void TmuxPane::Go() {
    // The recording must be in place before .go exists, since the waiting shell looks for that
    // file every 20 ms and starts the program at once. The short sleep gives cat time to start.
    Tmux("pipe-pane -o " + Quote("cat > " + Quote(Folder.File(".raw"))));
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    Folder.Write(".go", "");
}

void TmuxPane::SendKeys(const std::string& keys) {
    // Left unquoted on purpose: the shell splits the words, so "Up Escape" sends two keys.
    Tmux("send-keys " + keys);
}

void TmuxPane::TypeLine(const std::string& line) {
    // With -l the text is typed literally, so a line that happens to spell a key name is not
    // pressed as that key. Enter has to be a key and therefore goes in a call of its own.
    Tmux("send-keys -l " + Quote(line));
    Tmux("send-keys Enter");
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
    size_t widest = 1;
    while (std::getline(stream, line)) {
        lines.push_back(line);
        widest = std::max(widest, line.size());
    }
    // The longest line in bytes is at least as long as any line in glyphs, as escape sequences and
    // UTF-8 just add bytes. The extra column keeps the cursor from stopping at the edge, so it
    // ends up one past the last glyph.
    VtScreen terminal(static_cast<int>(lines.size()) + 1, static_cast<int>(widest) + 1);
    std::vector<std::vector<PaneCell>> rows;
    for (size_t i = 0; i < lines.size(); ++i) {
        int row = static_cast<int>(i) + 1;
        terminal.Apply("\x1b[" + std::to_string(row) + ";1H" + lines[i]);
        std::vector<PaneCell> cells;
        // The cursor stands after the last glyph here, so the row gets as many cells as tmux
        // printed: after "abc" it is in column 4 and columns 1 to 3 are taken.
        for (int column = 1; column < terminal.CursorColumn; ++column)
            cells.push_back(terminal.At(row, column));
        rows.push_back(cells);
    }
    return rows;
}

std::string TmuxPane::CaptureText() {
    return Tmux("capture-pane -p -e");
}

std::vector<std::string> TmuxPane::ScreenLines() {
    std::stringstream stream(Tmux("capture-pane -p"));
    std::vector<std::string> lines;
    for (std::string line; std::getline(stream, line);)
        lines.push_back(line);
    return lines;
}

bool TmuxPane::CursorVisible() {
    // tmux ends its answer with a newline. A failed call gives an empty string and so counts as
    // hidden.
    return Tmux("display -p '#{cursor_flag}'") == "1\n";
}

int TmuxPane::CursorRow() {
    // tmux counts rows from 0, the callers from 1.
    return std::atoi(Tmux("display -p '#{cursor_y}'").c_str()) + 1;
}

int TmuxPane::CursorColumn() {
    return std::atoi(Tmux("display -p '#{cursor_x}'").c_str()) + 1;
}

bool TmuxPane::AlternateScreenOn() {
    return Tmux("display -p '#{alternate_on}'") == "1\n";
}

std::string TmuxPane::Title() {
    return Tmux("display -p '#{pane_title}'");
}

std::string TmuxPane::RawOutput() {
    return Folder.Read(".raw");
}

bool TmuxPane::WaitForText(const std::string& text, int timeoutMs) {
    // Each poll captures the screen anew. Rows are separated by newlines, so text that wraps onto
    // a second row is not found.
    return WaitUntil([&] { return Tmux("capture-pane -p").find(text) != std::string::npos; },
                     timeoutMs);
}

bool TmuxPane::WaitForFile(const std::string& name, int timeoutMs) {
    return WaitUntil([&] { return Folder.Exists(name); }, timeoutMs);
}

// The inner sh gets the first word of program as $0 and the others as "$@": for "less -R f" it
// executes less with -R and f. As exec keeps the process, $? afterwards is the program's own
// status. Touching .done last means that whoever sees it can read the other files complete.
std::string RecordedRun(const std::string& program, const std::string& sttyOption) {
    // The inner shell writes its pid and becomes the program: .pid is the program's.
    return "stty " + sttyOption + " > .before; sh -c 'echo $$ > .pid; exec \"$0\" \"$@\"' " +
           program + "; echo $? > .status; stty " + sttyOption + " > .after; touch .done";
}

std::string InteractiveShell() {
    // No startup files are read and the prompt is fixed, so TypeSession can wait for "$" whatever
    // the user's own shell looks like.
    return "env PS1='$ ' HISTFILE=/dev/null bash --norc --noprofile -i";
}

std::string SessionAround(const std::string& program) {
    return "printf 'earlier 1\\nearlier 2\\nearlier 3\\n'; " + RecordedRun(program, "-a") +
           "; printf AFTER";
}

namespace {

// The first cell that shows a colour or blinks, as "foreground on background"; empty when none.
std::string FirstColouredCell(TmuxPane& pane) {
    for (const auto& row : pane.Capture())
        for (const PaneCell& cell : row)
            if (cell.Background != "49" || cell.Foreground != "39" || cell.Blink)
                return cell.Foreground + " on " + cell.Background;
    return std::string();
}

} // namespace

std::string LeftBehind(TmuxPane& pane) {
    std::string problems;
    // Problems are collected rather than returned at the first one, so a failing test shows them
    // together.
    auto note = [&problems](const std::string& problem) { problems += problem + "; "; };
    if (!pane.WaitForText("AFTER", 5000))
        note("nothing came after the program");
    std::string earlier;
    bool afterAtColumnOne = false;
    for (const std::string& line : pane.ScreenLines()) {
        // Matches at the start of a row, so a typed command that merely contains the words, after
        // its prompt, does not count. The digits are joined: a lost second line gives "13", a
        // doubled one "1223", and just "123" passes.
        if (line.rfind("earlier ", 0) == 0)
            earlier += line.substr(8);
        if (line.rfind("AFTER", 0) == 0)
            afterAtColumnOne = true;
    }
    if (earlier != "123")
        note("the earlier lines are not all back (" + earlier + ")");
    if (!afterAtColumnOne)
        note("the next text does not start in the first column");
    const std::string coloured = FirstColouredCell(pane);
    if (!coloured.empty())
        note("a cell keeps a colour: " + coloured);
    if (pane.AlternateScreenOn())
        note("the alternate screen is still on");
    if (!pane.CursorVisible())
        note("the cursor is hidden");
    const std::string before = pane.Folder.Read(".before");
    // An empty .before counts as a difference too; otherwise two missing files would pass as equal
    // settings.
    if (before.empty() || before != pane.Folder.Read(".after"))
        note("stty -a differs:\n" + before + "\n" + pane.Folder.Read(".after"));
    return problems;
}

void TypeSession(TmuxPane& pane, const std::string& program) {
    // The prompt shows that the shell is up and reads its input before anything is typed.
    pane.WaitForText("$");
    pane.TypeLine("printf 'earlier 1\\nearlier 2\\nearlier 3\\n'; stty -a > .before");
    pane.TypeLine(program);
}

std::string SuspendProblems(TmuxPane& pane) {
    pane.SendKeys("C-z");
    // Returns at once, because the checks below look at the shell's screen and would mean nothing
    // with the program still in front.
    if (!pane.WaitForText("Stopped"))
        return "the program did not stop";
    std::string problems;
    auto note = [&problems](const std::string& problem) { problems += problem + "; "; };
    if (pane.AlternateScreenOn())
        note("the alternate screen is still on");
    if (!pane.CursorVisible())
        note("the cursor is hidden");
    if (!pane.WaitForText("earlier 3"))
        note("the earlier lines are not back");
    const std::string coloured = FirstColouredCell(pane);
    if (!coloured.empty())
        note("a cell keeps a colour: " + coloured);
    pane.TypeLine("stty -a > .during");
    // The shell runs the typed line in its own time, and the file is empty at first, so the
    // comparison is repeated until it holds.
    if (!WaitUntil([&] { return pane.Folder.Read(".during") == pane.Folder.Read(".before"); },
                   5000))
        note("stty -a differs:\n" + pane.Folder.Read(".before") + "\n" +
             pane.Folder.Read(".during"));
    return problems;
}

std::string EndSession(TmuxPane& pane) {
    pane.SendKeys("q");
    // Typed any sooner, the line would be keys for the program.
    if (!WaitUntil([&] { return !pane.AlternateScreenOn(); }, 5000))
        return "the program did not end";
    pane.TypeLine("stty -a > .after; printf AFTER; touch .done");
    // Waits for the file and not for the text, as AFTER is already on the screen as part of the
    // typed command before the shell has run it.
    if (!pane.WaitForFile(".done"))
        return "the shell did not go on";
    return LeftBehind(pane);
}

size_t BackgroundColours(TmuxPane& pane) {
    std::set<std::string> colours;
    for (const auto& row : pane.Capture())
        for (const PaneCell& cell : row)
            colours.insert(cell.Background);
    return colours.size();
}
