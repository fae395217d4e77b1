/*
 * Interprets bytes as a terminal would and keeps the resulting screen as a grid of cells. Apply
 * cuts the input into pieces: escape sequences go to Sequence, bells are counted and glyphs go to
 * Put. Sequence moves the cursor, erases, or has Sgr change Pen, whose colours Put stamps on the
 * cells written afterwards. Input it does not support raises Problems instead of stopping a test.
 * Cursor, Pen and the pending wrap last from one Apply to the next, but a sequence or glyph must
 * be whole within one call.
 */
#include "tests/support/VtScreen.h"

#include <cstdlib>
#include <sstream>

namespace {

std::vector<std::string> SplitParameters(const std::string& parameters) {
    std::vector<std::string> words;
    std::stringstream stream(parameters);
    std::string word;
    while (std::getline(stream, word, ';'))
        words.push_back(word);
    // No parameters at all count as 0, which makes a bare "\x1b[m" a reset.
    if (words.empty())
        words.push_back("0");
    return words;
}

size_t Utf8Length(unsigned char first) {
    // The first byte tells the length: 0xE2 starts a glyph of three bytes. A stray continuation
    // byte counts as one.
    return first >= 0xF0 ? 4 : first >= 0xE0 ? 3 : first >= 0xC0 ? 2 : 1;
}

} // namespace

void VtScreen::Apply(const std::string& bytes) {
    size_t i = 0;
    while (i < bytes.size()) {
        unsigned char byte = static_cast<unsigned char>(bytes[i]);
        if (byte == 0x1B && i + 1 < bytes.size() && bytes[i + 1] == '[') {
            size_t end = i + 2;
            // A byte from 0x40 to 0x7E ends the sequence: "\x1b[2;3H" gives the parameters "2;3"
            // and the final 'H'.
            while (end < bytes.size() && !(bytes[end] >= 0x40 && bytes[end] <= 0x7E))
                ++end;
            if (end >= bytes.size()) {
                ++Problems;
                return;
            }
            Sequence(bytes.substr(i + 2, end - i - 2), bytes[end]);
            i = end + 1;
            continue;
        }
        if (byte == '\a') {
            ++Bells;
            ++i;
            continue;
        }
        // An escape that no '[' follows ends up here as well; the bytes after it are then taken as
        // glyphs.
        if (byte < 0x20) {
            ++Problems; // the presenter never relies on control bytes
            ++i;
            continue;
        }
        size_t length = Utf8Length(byte);
        Put(bytes.substr(i, length));
        i += length;
    }
}

void VtScreen::Sequence(const std::string& parameters, char final) {
    if (final == 'H') {
        std::vector<std::string> words = SplitParameters(parameters);
        CursorRow = std::atoi(words[0].c_str());
        CursorColumn = words.size() > 1 ? std::atoi(words[1].c_str()) : 1;
        // A position outside the grid is counted but kept, and Put refuses to write there until
        // the next move.
        if (CursorRow < 1 || CursorRow > Rows || CursorColumn < 1 || CursorColumn > Columns)
            ++Problems;
        PendingWrap = false;
        return;
    }
    if (final == 'J' && parameters == "2") {
        for (VtCell& cell : Cells) {
            // Glyph, foreground and blink go back to their defaults; the cursor stays where it is.
            cell = VtCell();
            if (EraseUsesBackground)
                cell.Background = Pen.Background;
        }
        return;
    }
    if (final == 'm') {
        Sgr(parameters);
        return;
    }
    if ((final == 'h' || final == 'l') && parameters == "?25") {
        CursorVisible = final == 'h';
        return;
    }
    ++Problems;
}

void VtScreen::Sgr(const std::string& parameters) {
    std::vector<std::string> words = SplitParameters(parameters);
    for (size_t i = 0; i < words.size(); ++i) {
        int code = std::atoi(words[i].c_str());
        if (code == 0) {
            Pen = VtCell();
        } else if (code == 5) {
            Pen.Blink = true;
        } else if (code == 25) {
            Pen.Blink = false;
        } else if (code == 39) {
            Pen.Foreground = "39";
        } else if (code == 49) {
            Pen.Background = "49";
        } else if ((code == 38 || code == 48) && i + 4 < words.size() && words[i + 1] == "2") {
            std::string colour = std::to_string(code) + ";2;" + words[i + 2] + ";" + words[i + 3] +
                                 ";" + words[i + 4];
            (code == 38 ? Pen.Foreground : Pen.Background) = colour;
            // Steps over the words already used. In "48;2;0;5;0" the 5 is a colour channel and
            // would otherwise switch blinking on.
            i += 4;
        } else if ((code == 38 || code == 48) && i + 2 < words.size() && words[i + 1] == "5") {
            (code == 38 ? Pen.Foreground : Pen.Background) =
                std::to_string(code) + ";5;" + words[i + 2];
            i += 2;
        } else if ((code >= 30 && code <= 37) || (code >= 90 && code <= 97)) {
            Pen.Foreground = words[i];
        } else if ((code >= 40 && code <= 47) || (code >= 100 && code <= 107)) {
            Pen.Background = words[i];
        } else {
            ++Problems;
        }
    }
}

void VtScreen::Put(const std::string& glyph) {
    if (PendingWrap || CursorRow < 1 || CursorRow > Rows || CursorColumn < 1 ||
        CursorColumn > Columns) {
        ++Problems; // would wrap or scroll the real terminal
        return;
    }
    // Positions count from 1, the cells from 0: row 2, column 3 of an 80-column screen is cell 82.
    VtCell& cell = Cells[(CursorRow - 1) * Columns + CursorColumn - 1];
    cell = Pen;
    cell.Glyph = glyph;
    // The last column can be filled, but the cursor stays there and another glyph is a problem
    // until a move clears the mark. That is how a line one glyph too long gets noticed.
    if (CursorColumn == Columns)
        PendingWrap = true;
    else
        ++CursorColumn;
}
