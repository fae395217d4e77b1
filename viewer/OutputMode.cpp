/*
 * Settles how pictures are drawn and keeps a readable reason for each choice. ChooseOutputMode
 * first picks the graphics, then the colours, because the colour choice depends on the graphics
 * already stored in the mode. Both look at the switches first, and at the environment only where
 * switches and terminal answers don't settle the matter. The name tables serve both directions:
 * ParseOutputSwitch reads a switch value through them, and the reasons and DescribeOutputMode turn
 * the choice back into words.
 */
#include "viewer/OutputMode.h"

#include "common/Text.h"

namespace {

struct GraphicsName {
    const char* Switch; // the value of /g:
    GraphicsKind Kind;
    const char* Shown; // as /? names it
};

// The error text in ParseOutputSwitch lists these switch values by hand, so a new row needs a
// change there too. The same holds for the colours table.
constexpr GraphicsName GraphicsNames[] = {
    {"kitty", GraphicsKind::Kitty, "kitty graphics"},
    {"iterm2", GraphicsKind::Iterm2, "iTerm2 images"},
    {"sixel", GraphicsKind::Sixel, "sixel graphics"},
    {"symbols", GraphicsKind::None, "block symbols"},
};

struct ColoursName {
    const char* Switch; // the value of /c:
    ColourDepth Depth;
    const char* Shown;
};

constexpr ColoursName ColoursNames[] = {
    {"full", ColourDepth::Full, "24-bit colour"},
    {"256", ColourDepth::Palette256, "256 colours"},
    {"16", ColourDepth::Sixteen, "16 colours"},
    {"8", ColourDepth::Eight, "8 colours"},
};

// Terminals that say who they are (XTVERSION) and show 24-bit colour; some
// also take iTerm2's images, which no question finds out.
struct VersionedTerminal {
    const char* Name; // the start of the version text
    bool TrueColour;
    bool Iterm2Images;
};

constexpr VersionedTerminal VersionedTerminals[] = {
    {"kitty", true, false},   {"XTerm", true, false},   {"foot", true, false},
    {"mlterm", true, false},  {"WezTerm", true, true},  {"iTerm2", true, true},
    {"contour", true, false}, {"ghostty", true, false},
};

// Matches the start of the version text, with case: "XTerm(370)" finds the XTerm row, "xterm"
// finds none. An empty version gives null, so callers test the pointer before use.
const VersionedTerminal* FindVersionedTerminal(const std::string& version) {
    for (const VersionedTerminal& terminal : VersionedTerminals)
        if (version.rfind(terminal.Name, 0) == 0)
            return &terminal;
    return nullptr;
}

const char* GraphicsSwitch(GraphicsKind kind) {
    for (const GraphicsName& name : GraphicsNames)
        if (name.Kind == kind)
            return name.Switch;
    return "";
}

const char* ColoursSwitch(ColourDepth depth) {
    for (const ColoursName& name : ColoursNames)
        if (name.Depth == depth)
            return name.Switch;
    return "";
}

// The order of the branches is the order of preference. A terminal whose version starts with
// "WezTerm" and which also reports sixel gets iTerm2 images, since that test comes before the
// sixel one; an answer to the kitty query would win over both.
void ChooseGraphics(const OutputSwitches& switches, const TerminalAnswers& answers,
                    const EnvironmentGraphics& environment, OutputMode& mode) {
    const VersionedTerminal* terminal = FindVersionedTerminal(answers.Version);
    if (switches.Graphics) {
        mode.Graphics = *switches.Graphics;
        mode.GraphicsReason = std::string("chosen with /g:") + GraphicsSwitch(mode.Graphics);
    } else if (answers.KittyGraphics) {
        mode.Graphics = GraphicsKind::Kitty;
        mode.GraphicsReason = "the terminal answered the graphics query";
    } else if (terminal && terminal->Iterm2Images) {
        mode.Graphics = GraphicsKind::Iterm2;
        mode.GraphicsReason = "the terminal says it is " + answers.Version;
    } else if (answers.Sixel) {
        mode.Graphics = GraphicsKind::Sixel;
        mode.GraphicsReason = "the terminal's device attributes include sixel";
    } else if (answers.Answered) {
        // A terminal that answers has said what it has; only iTerm2's images
        // have no question of their own.
        const bool iterm2 = environment.Kind == GraphicsKind::Iterm2;
        // Once the terminal has answered, an environment that names kitty or sixel is overruled,
        // because the answers did not confirm it. Only an environment naming iTerm2 still counts.
        mode.Graphics = iterm2 ? GraphicsKind::Iterm2 : GraphicsKind::None;
        mode.GraphicsReason =
            iterm2 ? environment.Reason : "the terminal answered, without kitty graphics or sixel";
    } else {
        mode.Graphics = environment.Kind;
        // The reason is built in pieces: why there were no answers, then the environment's own
        // reason. For an environment without graphics, the words added below complete the
        // sentence.
        mode.GraphicsReason = std::string(answers.Asked ? "the terminal did not answer; "
                                                        : "there is no terminal to ask; ") +
                              environment.Reason;
        if (environment.Kind == GraphicsKind::None)
            mode.GraphicsReason += " names no graphics";
    }
}

// Needs mode.Graphics to be set already. With any graphics chosen, a /c: value has no effect; it
// counts for symbols only.
void ChooseColours(const OutputSwitches& switches, const TerminalAnswers& answers,
                   const EnvironmentColours& environment, OutputMode& mode) {
    const VersionedTerminal* terminal = FindVersionedTerminal(answers.Version);
    if (mode.Graphics != GraphicsKind::None) {
        mode.Colours = ColourDepth::Full;
        mode.ColoursReason = "graphics always use it";
    } else if (switches.Colours) {
        mode.Colours = *switches.Colours;
        // Here and for /g:, the reason shows the table's spelling of the value and not what was
        // typed, so "/c:FULL" is reported as "/c:full".
        mode.ColoursReason = std::string("chosen with /c:") + ColoursSwitch(mode.Colours);
    } else if (environment.Depth != ColourDepth::Full && terminal && terminal->TrueColour) {
        // The version can only raise the depth. If the environment already says full colour, the
        // last branch keeps that depth together with the environment's reason.
        mode.Colours = ColourDepth::Full;
        mode.ColoursReason = "the terminal says it is " + answers.Version;
    } else {
        mode.Colours = environment.Depth;
        mode.ColoursReason = environment.Reason;
    }
}

} // namespace

OutputMode ChooseOutputMode(const OutputSwitches& switches, const TerminalAnswers& answers,
                            char** environment) {
    OutputMode mode;
    ChooseGraphics(switches, answers, GraphicsFromEnvironment(environment), mode);
    ChooseColours(switches, answers, ColoursFromEnvironment(environment), mode);
    // The cell size is copied whatever was chosen above, so it comes from the answers even when a
    // switch settled the graphics.
    mode.CellWidth = answers.CellWidth;
    mode.CellHeight = answers.CellHeight;
    return mode;
}

bool NeedsAnswers(const OutputSwitches& switches) {
    // An absent Graphics does not compare equal to None, so /c:16 alone still needs answers, and
    // so does /g:symbols alone. Only both together, as in /g:symbols /c:16, give false.
    return !(switches.Graphics == GraphicsKind::None && switches.Colours);
}

std::string DescribeOutputMode(const OutputMode& mode) {
    std::string graphics, colours;
    for (const GraphicsName& name : GraphicsNames)
        if (name.Kind == mode.Graphics)
            graphics = name.Shown;
    for (const ColoursName& name : ColoursNames)
        if (name.Depth == mode.Colours)
            colours = name.Shown;
    return "On this terminal:\n  " + graphics + ": " + VisibleText(mode.GraphicsReason) + "\n  " +
           colours + ": " + VisibleText(mode.ColoursReason) + "\n";
}

bool IsOutputSwitch(char letter) {
    const char upper = UpperAscii(letter);
    return upper == 'G' || upper == 'C';
}

// Any letter other than G is read as C, so callers check with IsOutputSwitch first. On failure
// switches is left as it was.
bool ParseOutputSwitch(char letter, const std::string& switchText, const std::string& value,
                       OutputSwitches& switches, std::string& error) {
    const bool graphics = UpperAscii(letter) == 'G';
    if (graphics) {
        for (const GraphicsName& name : GraphicsNames)
            if (SameIgnoringCase(value, name.Switch)) {
                switches.Graphics = name.Kind;
                return true;
            }
    } else {
        for (const ColoursName& name : ColoursNames)
            if (SameIgnoringCase(value, name.Switch)) {
                switches.Colours = name.Depth;
                return true;
            }
    }
    const std::string choices = graphics ? "kitty, iterm2, sixel or symbols" : "full, 256, 16 or 8";
    // An empty value matches no table row and so arrives here, where it gets a message with an
    // example instead of being called unknown.
    if (value.empty())
        error = "Switch " + switchText + " needs " + choices + ", as in " + switchText +
                (graphics ? ":sixel" : ":256");
    else
        error = std::string(graphics ? "Unknown graphics" : "Unknown colours") + " in " +
                switchText + ": " + value + " (" + choices + ")";
    return false;
}
