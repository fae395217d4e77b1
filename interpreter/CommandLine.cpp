#include "interpreter/CommandLine.h"

#include "common/Ascii.h"

#include <string.h>

namespace {

bool IsBlank(char c) {
    return c == ' ' || c == '\t';
}

bool IsRedirectionOrPipe(char c) {
    return c == '<' || c == '>' || c == '|';
}

bool EndsFileName(char c) {
    return c == '\0' || IsBlank(c) || IsRedirectionOrPipe(c);
}

bool EndsProgramName(char c) {
    return EndsFileName(c) || c == '/';
}

bool IsNulDevice(const char* name, size_t length) {
    if (length != 3 && !(length == 4 && name[3] == ':'))
        return false;
    return UpperAscii(name[0]) == 'N' && UpperAscii(name[1]) == 'U' && UpperAscii(name[2]) == 'L';
}

void AppendWithSlashes(TextBuffer& out, const char* name, size_t length) {
    for (size_t i = 0; i < length; ++i)
        out.Append(name[i] == '\\' ? '/' : name[i]);
}

void SetHostFileName(TextBuffer& out, const char* dosName, size_t length) {
    out.Clear();
    if (IsNulDevice(dosName, length))
        out.Append("/dev/null");
    else
        AppendWithSlashes(out, dosName, length);
}

const char* SkipBlanks(const char* at) {
    while (IsBlank(*at))
        ++at;
    return at;
}

// The state of the scan for redirections.
struct Redirections {
    bool HaveInput = false;
    bool HaveOutput = false;
};

// The operator starting at at: "<", ">>" or ">".
const char* RedirectionSymbol(const char* at) {
    if (*at == '<')
        return "<";
    return at[1] == '>' ? ">>" : ">";
}

// Reads the redirection whose operator starts at at; at moves past its name.
bool TakeRedirection(const char*& at, CommandLine& command, Redirections& seen, TextBuffer& error) {
    const char* symbol = RedirectionSymbol(at);
    at = SkipBlanks(at + strlen(symbol));
    const char* start = at;
    while (!EndsFileName(*at))
        ++at;
    if (at == start) {
        error.Assign("Missing file name after ");
        error.Append(symbol);
        return false;
    }
    bool input = *symbol == '<';
    bool& already = input ? seen.HaveInput : seen.HaveOutput;
    if (already) {
        error.Assign(input ? "More than one input redirection"
                           : "More than one output redirection");
        return false;
    }
    already = true;
    SetHostFileName(input ? command.InputFile : command.OutputFile, start,
                    static_cast<size_t>(at - start));
    if (!input)
        command.AppendOutput = symbol[1] == '>';
    return true;
}

// Takes the redirections out of text, each leaving a blank behind so that it
// still separates what stood on either side of it.
bool SeparateRedirections(const char* text, CommandLine& command, TextBuffer& words,
                          TextBuffer& error) {
    Redirections seen;
    const char* at = text;
    while (*at != '\0') {
        if (*at == '|') {
            error.Assign("Pipes are not supported");
            return false;
        }
        if (*at == '<' || *at == '>') {
            if (!TakeRedirection(at, command, seen, error))
                return false;
            words.Append(' ');
            continue;
        }
        words.Append(*at++);
    }
    return true;
}

void SplitOnBlanks(const char* at, WordList& parts) {
    while (*(at = SkipBlanks(at)) != '\0') {
        const char* start = at;
        while (*at != '\0' && !IsBlank(*at))
            ++at;
        parts.Add(start, static_cast<size_t>(at - start));
    }
}

void Swap(CommandLine& a, CommandLine& b) {
    a.ProgramName.Swap(b.ProgramName);
    a.Arguments.Swap(b.Arguments);
    a.InputFile.Swap(b.InputFile);
    a.OutputFile.Swap(b.OutputFile);
    bool append = a.AppendOutput;
    a.AppendOutput = b.AppendOutput;
    b.AppendOutput = append;
}

} // namespace

bool ParseCommandLine(const char* text, CommandLine& command, TextBuffer& error) {
    CommandLine parsed;
    TextBuffer words;
    if (!SeparateRedirections(text, parsed, words, error))
        return false;
    const char* start = SkipBlanks(words.CString());
    if (*start == '\0') {
        error.Assign("No command given");
        return false;
    }
    const char* end = start;
    while (!EndsProgramName(*end))
        ++end;
    if (end == start) {
        // A switch where the program should be: nothing to run.
        error.Assign("Bad command or file name");
        return false;
    }
    AppendWithSlashes(parsed.ProgramName, start, static_cast<size_t>(end - start));
    SplitOnBlanks(end, parsed.Arguments);
    Swap(command, parsed);
    return true;
}
