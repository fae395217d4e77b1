/*
 * Builds a line of facts about a picture, cut or padded to an exact number of terminal cells.
 * InformationText collects the parts that apply and joins them, and FitToCells measures the text
 * character by character, because bytes, characters and cells differ in number.
 */
#include "viewer/InformationLine.h"

#include "common/Text.h"

#include <glib.h>
#include <vector>

namespace {

const char* const Separator = " | ";

// The cells the character at text[at] takes and its length in bytes. A byte
// that starts no valid UTF-8 character is one cell: terminals show it as one
// replacement character.
int CellsOfCharacter(const std::string& text, size_t at, size_t& length) {
    const gunichar character =
        g_utf8_get_char_validated(text.data() + at, static_cast<gssize>(text.size() - at));
    // -1 stands for an invalid byte and -2 for a character cut off by the end of the text. Taking
    // one byte lets the caller's loop move on.
    if (character == static_cast<gunichar>(-1) || character == static_cast<gunichar>(-2)) {
        length = 1;
        return 1;
    }
    length = static_cast<size_t>(g_utf8_next_char(text.data() + at) - (text.data() + at));
    if (g_unichar_iszerowidth(character))
        return 0;
    return g_unichar_iswide(character) ? 2 : 1;
}

std::string FitToCells(const std::string& text, int columns) {
    std::string fitted;
    int used = 0;
    size_t at = 0;
    while (at < text.size()) {
        size_t length = 0;
        const int cells = CellsOfCharacter(text, at, length);
        // A wide character that would cross the edge is left out whole: with 5 columns and 4 used,
        // a space fills the last cell. A combining mark takes 0 cells, so it still joins its
        // letter when the line is full.
        if (used + cells > columns)
            break;
        fitted.append(text, at, length);
        used += cells;
        at += length;
    }
    return fitted + Space(columns - used);
}

std::string OutOf(size_t number, size_t count) {
    return std::to_string(number) + "/" + std::to_string(count);
}

} // namespace

std::string PictureKind(const PcxHeader& header) {
    switch (header.Layout) {
    case PcxLayout::Mono:
        return "1-bit";
    case PcxLayout::Planar:
        // Each plane adds one bit to a pixel: 3 planes give 8 colours, 4 give 16.
        return "EGA " + std::to_string(1 << header.Planes) + " colours";
    case PcxLayout::Cga:
        return "CGA 4 colours";
    case PcxLayout::Packed16:
        return "4-bit, 16 colours";
    case PcxLayout::Indexed256:
        return "8-bit, 256 colours";
    case PcxLayout::Rgb:
        return "24-bit";
    case PcxLayout::Rgba:
        return "32-bit with alpha";
    }
    // Reached only for a value outside the enumeration; InformationText leaves an empty kind out.
    return std::string();
}

std::string InformationText(const PictureFacts& facts, bool paused, int columns) {
    std::vector<std::string> parts{VisibleText(facts.FileName)};
    if (facts.PageCount > 0)
        parts.push_back("page " + OutOf(facts.PageNumber, facts.PageCount));
    parts.push_back(std::to_string(facts.Width) + "x" + std::to_string(facts.Height));
    if (!facts.Kind.empty())
        parts.push_back(facts.Kind);
    parts.push_back(OutOf(facts.FileNumber, facts.FileCount));
    if (paused)
        parts.push_back("paused");
    // Gives a line such as " A.PCX | 320x200 | 8-bit, 256 colours | 1/2 | paused". It is cut from
    // the right, so a narrow window loses "paused" first and the file name last.
    std::string text = " " + parts[0];
    for (size_t i = 1; i < parts.size(); ++i)
        text += Separator + parts[i];
    return FitToCells(text, columns);
}
