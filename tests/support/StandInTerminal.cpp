/*
 * Runs a program on a pseudo-terminal and plays the terminal at the other end. After Start has
 * forked the program, RunUntil and WaitForExit drive the work in short ReadFor steps: each appends
 * what arrived to Written, stamps it in Arrivals and lets Answer reply to the questions found
 * there. There is no background thread, so output is read and answers go out just while one of
 * these two calls runs. The times reported count from Started, which Start sets right before the
 * fork.
 */
#include "tests/support/StandInTerminal.h"
#include "tests/support/ArgvPointers.h"

#include <algorithm>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// The questions as the program sends them, and which answer each gets.
struct Question {
    const char* Text;
    std::string TerminalProfile::*Answer;
};

// The texts are searched for as they stand, so the first entry matches by its opening and leaves
// the rest of that query free. The longest is 8 bytes, well under the 16 that Answer looks through
// again.
const Question Questions[] = {
    {"\x1b_Gi=31,", &TerminalProfile::KittyAnswer},
    {"\x1b[>0q", &TerminalProfile::VersionAnswer},
    {"\x1b[16t", &TerminalProfile::CellSizeAnswer},
    {"\x1b[c", &TerminalProfile::AttributesAnswer},
};

} // namespace

StandInTerminal::StandInTerminal(const TerminalProfile& profile, int rows, int columns)
    : Profile(profile) {
    winsize size{};
    size.ws_row = static_cast<unsigned short>(rows);
    size.ws_col = static_cast<unsigned short>(columns);
    size.ws_xpixel = static_cast<unsigned short>(profile.PixelWidth);
    size.ws_ypixel = static_cast<unsigned short>(profile.PixelHeight);
    // Without a pseudo-terminal both descriptors stay -1, which makes Start return false and the
    // destructor close nothing.
    if (openpty(&Master, &Slave, nullptr, nullptr, &size) != 0)
        Master = Slave = -1;
}

StandInTerminal::~StandInTerminal() {
    // Running() collects the status of a child that has already ended, so the signal goes just to
    // one not yet reaped; the waitpid after it keeps no zombie behind.
    if (Child > 0 && Running()) {
        kill(Child, SIGKILL);
        waitpid(Child, nullptr, 0);
    }
    if (Master >= 0)
        close(Master);
    if (Slave >= 0)
        close(Slave);
}

bool StandInTerminal::Start(const std::string& program, const std::vector<std::string>& arguments,
                            const std::string& folder, const std::vector<std::string>& environment,
                            const std::string& outputFile) {
    if (Master < 0)
        return false;
    std::vector<std::string> argv{program};
    argv.insert(argv.end(), arguments.begin(), arguments.end());
    std::vector<std::string> envp = environment;
    // Built before the fork, so that the child has little left to do but system calls until execve
    // replaces it.
    std::vector<char*> argvPointers = ArgvPointers(argv);
    std::vector<char*> envpPointers = ArgvPointers(envp);
    const std::string slaveName = ptsname(Master);
    const std::string output = outputFile.empty() ? "/dev/null" : outputFile;
    Started = Clock::now();
    Child = fork();
    if (Child < 0)
        return false;
    if (Child == 0) {
        // A session of its own, whose first terminal opened is its controlling one.
        setsid();
        const int terminal = open(slaveName.c_str(), O_RDWR);
        const int written = open(output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        // A failed set-up ends the child with 126 and a failed execve with 127, so WaitForExit
        // reports either as an ordinary exit status.
        if (terminal < 0 || written < 0 || chdir(folder.c_str()) != 0)
            _exit(126);
        // Input and errors use the terminal while standard output goes to the file: what the
        // program prints on descriptor 1 does not reach Written.
        dup2(terminal, 0);
        dup2(written, 1);
        dup2(terminal, 2);
        execve(program.c_str(), argvPointers.data(), envpPointers.data());
        _exit(127);
    }
    return true;
}

// Works in two steps: new questions found in Written are queued in Due with the time their answer
// may go, then the answers whose time has come are typed. With no delay both happen in the same
// call.
void StandInTerminal::Answer() {
    const Clock::time_point now = Clock::now();
    std::vector<std::pair<size_t, std::string>> asked;
    for (const Question& question : Questions) {
        const std::string text = question.Text;
        for (size_t at = Written.find(text, QuestionsSeen); at != std::string::npos;
             at = Written.find(text, at + 1))
            if (!(Profile.*question.Answer).empty())
                asked.emplace_back(at, Profile.*question.Answer);
    }
    // Looked through up to where a question may still be cut short.
    QuestionsSeen = Written.size() > 16 ? Written.size() - 16 : 0;
    // The search went question by question, so the finds are put back in the order the program
    // asked, by their offset in the output.
    std::sort(asked.begin(), asked.end());
    for (const auto& [at, answer] : asked) {
        // The last 16 bytes are searched again on the next call. With 100 bytes written that
        // search starts at 84, so a question at 90 is found twice; its offset in Answered prevents
        // a second reply.
        const bool already = std::any_of(Answered.begin(), Answered.end(),
                                         [&](size_t position) { return position == at; });
        if (already)
            continue;
        Answered.push_back(at);
        Due.emplace_back(now + std::chrono::milliseconds(Profile.AnswerDelayMs), answer);
    }
    // Every answer waits equally long, so Due is in order of time and looking at its front is
    // enough.
    while (!Due.empty() && Due.front().first <= now) {
        Type(Due.front().second);
        Due.erase(Due.begin());
    }
}

void StandInTerminal::ReadFor(int ms) {
    pollfd output{Master, POLLIN, 0};
    if (poll(&output, 1, ms) > 0 && (output.revents & POLLIN)) {
        char bytes[65536];
        const ssize_t count = read(Master, bytes, sizeof bytes);
        if (count > 0) {
            Written.append(bytes, static_cast<size_t>(count));
            // Stores the total size after the read, not the size of the piece, so an offset in
            // Written can be matched to the read that brought it.
            Arrivals.emplace_back(Written.size(), Clock::now());
        }
    }
    // Also needed when nothing was read, since a delayed answer may have come due meanwhile.
    Answer();
}

bool StandInTerminal::RunUntil(const std::string& text, int ms) {
    const Clock::time_point end = Clock::now() + std::chrono::milliseconds(ms);
    while (Clock::now() < end) {
        if (!text.empty() && Written.find(text) != std::string::npos)
            return true;
        // Short slices let a delayed answer leave about 10 ms after it is due at the latest, even
        // when the program is silent.
        ReadFor(10);
    }
    // The last read may have brought the text just as the time ran out.
    return !text.empty() && Written.find(text) != std::string::npos;
}

void StandInTerminal::Type(const std::string& keys) {
    if (write(Master, keys.data(), keys.size()) < 0)
        return;
}

// Reaps the child at most once: the first call that finds it ended keeps the result in Status, and
// later calls return before another waitpid.
bool StandInTerminal::Running() {
    if (Child <= 0 || Status >= 0)
        return false;
    int status = 0;
    if (waitpid(Child, &status, WNOHANG) != Child)
        return true;
    // A death by signal is told as shells do it: signal 9 gives 137. The value is not negative, so
    // it cannot be mistaken for the -1 of a child without a status.
    Status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    return false;
}

int StandInTerminal::WaitForExit(int ms) {
    const Clock::time_point end = Clock::now() + std::chrono::milliseconds(ms);
    // Reading goes on while waiting; a program that fills the terminal's buffer would otherwise
    // block and not reach its end.
    while (Running() && Clock::now() < end)
        ReadFor(10);
    ReadFor(0); // what it wrote last
    return Running() ? -1 : Status;
}

double StandInTerminal::MillisecondsUntil(const std::string& text) const {
    const size_t at = Written.find(text);
    if (at == std::string::npos)
        return -1;
    // Takes the first read that went past the text's first byte. With sizes 10 and 30, text at
    // offset 10 came with the second read, since offset 10 is the eleventh byte.
    for (const auto& [size, when] : Arrivals)
        if (size > at)
            return std::chrono::duration<double, std::milli>(when - Started).count();
    return -1;
}

double StandInTerminal::MillisecondsToLastByte() const {
    if (Arrivals.empty())
        return -1;
    return std::chrono::duration<double, std::milli>(Arrivals.back().second - Started).count();
}

double StandInTerminal::MillisecondsNow() const {
    return std::chrono::duration<double, std::milli>(Clock::now() - Started).count();
}

int StandInTerminal::UnreadInput() const {
    int waiting = 0;
    // Asks the program's side of the terminal, which this object keeps open, so the count can be
    // taken even after the program has ended.
    if (Slave < 0 || ioctl(Slave, FIONREAD, &waiting) != 0)
        return -1;
    return waiting;
}
