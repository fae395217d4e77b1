/*
 * Derives a colour depth and a picture protocol from an environment block alone, through ordered
 * tests in which the first match wins. Both decisions fetch variables with the same lookup and
 * return the deciding setting as a reason beside the result. For colours COLORTERM outranks TERM;
 * for graphics a multiplexer outranks every other hint. No state is kept, so the order of the
 * tests carries all the precedence.
 */
#include "platform/TerminalEnvironment.h"

#include <cstring>

namespace {

struct TermColours {
    const char* Term; // a name, or the start of names where it ends in '*'
    ColourDepth Depth;
};

// Terminals whose TERM tells more than its terminfo entry's colour count.
constexpr TermColours ColoursOfTerms[] = {
    {"xterm-kitty", ColourDepth::Full}, {"alacritty*", ColourDepth::Full},
    {"foot*", ColourDepth::Full},       {"wezterm*", ColourDepth::Full},
    {"contour*", ColourDepth::Full},    {"xterm-ghostty", ColourDepth::Full},
    {"xterm", ColourDepth::Palette256}, {"mlterm*", ColourDepth::Palette256},
    {"linux", ColourDepth::Sixteen},    {"screen*", ColourDepth::Sixteen},
    {"tmux*", ColourDepth::Sixteen},    {"rxvt*", ColourDepth::Sixteen},
    {"putty*", ColourDepth::Sixteen},   {"konsole*", ColourDepth::Sixteen},
    {"cygwin", ColourDepth::Sixteen},
};

struct TermGraphics {
    const char* Term;
    GraphicsKind Kind;
};

constexpr TermGraphics GraphicsOfTerms[] = {
    {"xterm-kitty", GraphicsKind::Kitty}, {"mlterm*", GraphicsKind::Sixel},
    {"foot*", GraphicsKind::Sixel},       {"yaft*", GraphicsKind::Sixel},
    {"contour*", GraphicsKind::Sixel},
};

// A trailing '*' compares only the characters before it, so "foot*" accepts "foot" and
// "foot-extra"; without it the whole name must be equal.
bool NameMatches(const std::string& name, const char* pattern) {
    const size_t length = std::strlen(pattern);
    if (length > 0 && pattern[length - 1] == '*')
        return name.compare(0, length - 1, pattern, length - 1) == 0;
    return name == pattern;
}

bool EndsWith(const std::string& text, const char* end) {
    // The size is checked first because the subtraction would wrap around for a text shorter than
    // the ending.
    const size_t length = std::strlen(end);
    return text.size() >= length && text.compare(text.size() - length, length, end) == 0;
}

bool Contains(const std::string& text, const char* part) {
    return text.find(part) != std::string::npos;
}

std::string Setting(const char* name, const std::string& value) {
    return std::string(name) + "=" + value;
}

} // namespace

const char* EnvironmentValue(char** environment, const char* name) {
    if (!environment)
        return nullptr;
    const size_t length = std::strlen(name);
    // The '=' must follow the name directly, or "TERM" would also find "TERM_PROGRAM=x". The
    // result points into the entry itself, and a variable set to nothing gives an empty string,
    // not null.
    for (char** entry = environment; *entry; ++entry)
        if (std::strncmp(*entry, name, length) == 0 && (*entry)[length] == '=')
            return *entry + length + 1;
    return nullptr;
}

EnvironmentColours ColoursFromEnvironment(char** environment) {
    const char* colourTerm = EnvironmentValue(environment, "COLORTERM");
    if (colourTerm &&
        (std::strcmp(colourTerm, "truecolor") == 0 || std::strcmp(colourTerm, "24bit") == 0))
        return {ColourDepth::Full, Setting("COLORTERM", colourTerm)};

    const char* termValue = EnvironmentValue(environment, "TERM");
    // An empty TERM is treated like a missing one.
    if (!termValue || !*termValue)
        return {ColourDepth::Eight, "TERM is not set"};
    const std::string term = termValue;
    const std::string reason = Setting("TERM", term);
    if (EndsWith(term, "-direct"))
        return {ColourDepth::Full, reason};
    // Tested before the table so that the suffix can raise a name listed lower: "screen-256color"
    // gives Palette256 although "screen*" is Sixteen.
    if (Contains(term, "256color"))
        return {ColourDepth::Palette256, reason};
    if (Contains(term, "16color"))
        return {ColourDepth::Sixteen, reason};
    // "xterm" is listed without a '*', so a name such as "xterm-new" matches no entry and ends at
    // Eight below.
    for (const TermColours& known : ColoursOfTerms)
        if (NameMatches(term, known.Term))
            return {known.Depth, reason};
    return {ColourDepth::Eight, reason};
}

EnvironmentGraphics GraphicsFromEnvironment(char** environment) {
    const char* termValue = EnvironmentValue(environment, "TERM");
    const std::string term = termValue ? termValue : "";
    if (EnvironmentValue(environment, "TMUX"))
        return {GraphicsKind::None, "TMUX is set"};
    // TMUX was tested first, so it decides even when TERM names a terminal that has graphics.
    if (NameMatches(term, "screen*") || NameMatches(term, "tmux*"))
        return {GraphicsKind::None, Setting("TERM", term)};

    for (const TermGraphics& known : GraphicsOfTerms)
        if (NameMatches(term, known.Term))
            return {known.Kind, Setting("TERM", term)};
    // Reached only when TERM named no known graphics terminal: TERM=foot gives Sixel even with
    // KITTY_WINDOW_ID set.
    if (EnvironmentValue(environment, "KITTY_WINDOW_ID"))
        return {GraphicsKind::Kitty, "KITTY_WINDOW_ID is set"};
    const char* program = EnvironmentValue(environment, "TERM_PROGRAM");
    if (program && (std::strcmp(program, "iTerm.app") == 0 || std::strcmp(program, "WezTerm") == 0))
        return {GraphicsKind::Iterm2, Setting("TERM_PROGRAM", program)};
    if (EnvironmentValue(environment, "MLTERM"))
        return {GraphicsKind::Sixel, "MLTERM is set"};
    return {GraphicsKind::None, term.empty() ? "TERM is not set" : Setting("TERM", term)};
}
