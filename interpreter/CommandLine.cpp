#include "interpreter/CommandLine.h"

#include <utility>

#include "common/Text.h"

namespace {

bool IsBlank(char c) {
    return c == ' ' || c == '\t';
}

bool IsRedirectionOrPipe(char c) {
    return c == '<' || c == '>' || c == '|';
}

bool EndsFileName(char c) {
    return IsBlank(c) || IsRedirectionOrPipe(c);
}

bool EndsProgramName(char c) {
    return EndsFileName(c) || c == '/';
}

bool IsNulDevice(const std::string& name) {
    return SameIgnoringCase(name, "NUL") || SameIgnoringCase(name, "NUL:");
}

std::string WithSlashes(std::string name) {
    for (char& c : name)
        if (c == '\\')
            c = '/';
    return name;
}

std::string HostFileName(const std::string& dosName) {
    return IsNulDevice(dosName) ? "/dev/null" : WithSlashes(dosName);
}

size_t SkipBlanks(const std::string& text, size_t at) {
    while (at < text.size() && IsBlank(text[at]))
        ++at;
    return at;
}

// The first position from at on whose character stop takes, or the end of text.
template <class Stop> size_t EndOfRun(const std::string& text, size_t at, Stop stop) {
    while (at < text.size() && !stop(text[at]))
        ++at;
    return at;
}

// The state of the scan for redirections.
struct Redirections {
    bool HaveInput = false;
    bool HaveOutput = false;
};

// The operator starting at at: "<", ">>" or ">".
std::string RedirectionSymbol(const std::string& text, size_t at) {
    if (text[at] == '<')
        return "<";
    return text.compare(at, 2, ">>") == 0 ? ">>" : ">";
}

// Reads the redirection whose operator starts at at; at moves past its name.
bool TakeRedirection(const std::string& text, size_t& at, CommandLine& command, Redirections& seen,
                     std::string& error) {
    const std::string symbol = RedirectionSymbol(text, at);
    size_t start = SkipBlanks(text, at + symbol.size());
    at = EndOfRun(text, start, EndsFileName);
    if (at == start) {
        error = "Missing file name after " + symbol;
        return false;
    }
    bool input = symbol == "<";
    bool& already = input ? seen.HaveInput : seen.HaveOutput;
    if (already) {
        error = input ? "More than one input redirection" : "More than one output redirection";
        return false;
    }
    already = true;
    (input ? command.InputFile : command.OutputFile) = HostFileName(text.substr(start, at - start));
    if (!input)
        command.AppendOutput = symbol == ">>";
    return true;
}

// Takes the redirections out of text, each leaving a blank behind so that it
// still separates what stood on either side of it.
bool SeparateRedirections(const std::string& text, CommandLine& command, std::string& words,
                          std::string& error) {
    Redirections seen;
    size_t at = 0;
    while (at < text.size()) {
        if (text[at] == '|') {
            error = "Pipes are not supported";
            return false;
        }
        if (text[at] == '<' || text[at] == '>') {
            if (!TakeRedirection(text, at, command, seen, error))
                return false;
            words += ' ';
            continue;
        }
        words += text[at++];
    }
    return true;
}

std::vector<std::string> SplitOnBlanks(const std::string& text, size_t at) {
    std::vector<std::string> parts;
    while ((at = SkipBlanks(text, at)) < text.size()) {
        size_t start = at;
        at = EndOfRun(text, start, IsBlank);
        parts.push_back(text.substr(start, at - start));
    }
    return parts;
}

} // namespace

bool ParseCommandLine(const std::string& text, CommandLine& command, std::string& error) {
    CommandLine parsed;
    std::string words;
    if (!SeparateRedirections(text, parsed, words, error))
        return false;
    size_t start = SkipBlanks(words, 0);
    if (start == words.size()) {
        error = "No command given";
        return false;
    }
    size_t end = EndOfRun(words, start, EndsProgramName);
    if (end == start) {
        // A switch where the program should be: nothing to run.
        error = "Bad command or file name";
        return false;
    }
    parsed.ProgramName = WithSlashes(words.substr(start, end - start));
    parsed.Arguments = SplitOnBlanks(words, end);
    command = std::move(parsed);
    return true;
}
