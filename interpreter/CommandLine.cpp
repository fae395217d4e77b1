#include "interpreter/CommandLine.h"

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

std::string WithSlashes(std::string name) {
    for (char& c : name)
        if (c == '\\')
            c = '/';
    return name;
}

bool IsNulDevice(const std::string& name) {
    if (name.size() != 3 && !(name.size() == 4 && name[3] == ':'))
        return false;
    return (name[0] == 'N' || name[0] == 'n') && (name[1] == 'U' || name[1] == 'u') &&
           (name[2] == 'L' || name[2] == 'l');
}

std::string HostFileName(const std::string& dosName) {
    if (IsNulDevice(dosName))
        return "/dev/null";
    return WithSlashes(dosName);
}

size_t SkipBlanks(const std::string& text, size_t at) {
    while (at < text.size() && IsBlank(text[at]))
        ++at;
    return at;
}

// Reads the redirection whose operator starts at text[at]; at moves past its name.
bool TakeRedirection(const std::string& text, size_t& at, CommandLine& command, bool& haveInput,
                     bool& haveOutput, std::string& error) {
    std::string symbol(1, text[at]);
    if (text.compare(at, 2, ">>") == 0)
        symbol = ">>";
    at = SkipBlanks(text, at + symbol.size());
    size_t start = at;
    while (at < text.size() && !EndsFileName(text[at]))
        ++at;
    if (at == start) {
        error = "Missing file name after " + symbol;
        return false;
    }
    std::string name = HostFileName(text.substr(start, at - start));
    if (symbol == "<") {
        if (haveInput) {
            error = "More than one input redirection";
            return false;
        }
        haveInput = true;
        command.InputFile = name;
        return true;
    }
    if (haveOutput) {
        error = "More than one output redirection";
        return false;
    }
    haveOutput = true;
    command.OutputFile = name;
    command.AppendOutput = symbol == ">>";
    return true;
}

// Takes the redirections out of text, each leaving a blank behind so that it
// still separates what stood on either side of it.
bool SeparateRedirections(const std::string& text, CommandLine& command, std::string& words,
                          std::string& error) {
    bool haveInput = false;
    bool haveOutput = false;
    size_t at = 0;
    while (at < text.size()) {
        char c = text[at];
        if (c == '|') {
            error = "Pipes are not supported";
            return false;
        }
        if (c == '<' || c == '>') {
            if (!TakeRedirection(text, at, command, haveInput, haveOutput, error))
                return false;
            words += ' ';
            continue;
        }
        words += c;
        ++at;
    }
    return true;
}

std::vector<std::string> SplitOnBlanks(const std::string& text, size_t at) {
    std::vector<std::string> parts;
    while ((at = SkipBlanks(text, at)) < text.size()) {
        size_t start = at;
        while (at < text.size() && !IsBlank(text[at]))
            ++at;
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
    size_t end = start;
    while (end < words.size() && !EndsProgramName(words[end]))
        ++end;
    if (end == start) {
        // A switch where the program should be: nothing to run.
        error = "Bad command or file name";
        return false;
    }
    parsed.ProgramName = WithSlashes(words.substr(start, end - start));
    parsed.Arguments = SplitOnBlanks(words, end);
    command = parsed;
    return true;
}
