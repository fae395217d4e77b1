// The help panel as it must look, drawn: its glyphs and, letter by letter as
// tests/support/ScreenText.h names them, its colours, from row 8 to row 16 and
// column 23 to column 58 of the blue screen.
#pragma once

#include <string>
#include <vector>

#include "platform/Cp437.h"
#include "tests/support/ScreenText.h"

constexpr int PanelTop = 8;
constexpr int PanelLeft = 23;

inline std::vector<std::string> ExpectedPanelGlyphs(bool viewerMissing) {
    return {
        "█▀▀▀▀   Help for KOLMIRAS.COM   ▀▀▀█",
        "█                                  █",
        "█  /t:5    (display for 5 seconds) █",
        "█                                  █",
        "█  /f:Your.PCX         (file name) █",
        "█                                  █",
        "█   eg: KOLMIRAS /t:5 /f:Your.PCX  █",
        "█                                  █",
        viewerMissing ? "█▄▄▄▄▄  Can't find VORKA.EXE  ▄▄▄▄▄█"
                      : "█▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄█",
    };
}

inline std::vector<std::string> ExpectedPanelColours(bool viewerMissing) {
    return {
        "wwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwww",
        "wwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwww",
        "wwwyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyww",
        "wwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwww",
        "wwwyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyww",
        "wwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwww",
        "wwwwlllllllllllllllllllllllllllllwww",
        "wwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwww",
        viewerMissing ? "wwwwww************************wwwwww"
                      : "wwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwww",
    };
}

// One 80-column line per row of the screen: the panel where it lies, fill
// elsewhere.
inline std::vector<std::string> OnTheScreen(const std::vector<std::string>& panel, char fill) {
    const std::string outside(PanelLeft - 1, fill);
    std::vector<std::string> rows(ScreenRows, std::string(ScreenColumns, fill));
    for (size_t i = 0; i < panel.size(); ++i)
        rows[PanelTop - 1 + i] = outside + panel[i] + outside;
    return rows;
}

// The whole screen as ScreenGlyphs() and ScreenColours() read it.
inline std::string ExpectedScreenGlyphs(bool viewerMissing) {
    return Lines(OnTheScreen(ExpectedPanelGlyphs(viewerMissing), ' '));
}

inline std::string ExpectedScreenColours(bool viewerMissing) {
    return Lines(OnTheScreen(ExpectedPanelColours(viewerMissing), 'b'));
}

// The code page 437 bytes of text written in UTF-8.
inline std::string Cp437Bytes(const std::string& utf8) {
    std::string bytes;
    for (size_t at = 0; at < utf8.size();) {
        const unsigned char lead = static_cast<unsigned char>(utf8[at]);
        const size_t length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
        unsigned long codePoint = length == 1   ? lead
                                  : length == 2 ? lead & 0x1Fu
                                  : length == 3 ? lead & 0x0Fu
                                                : lead & 0x07u;
        for (size_t i = 1; i < length && at + i < utf8.size(); ++i)
            codePoint = (codePoint << 6) | (static_cast<unsigned char>(utf8[at + i]) & 0x3Fu);
        bytes += static_cast<char>(Cp437FromCodePoint(codePoint));
        at += length;
    }
    return bytes;
}

// A whole 1-based row of the screen in code page 437 bytes, and a cell's
// attribute byte, for checks that go cell by cell.
inline std::string ExpectedRow(int row, bool viewerMissing) {
    return Cp437Bytes(OnTheScreen(ExpectedPanelGlyphs(viewerMissing), ' ')[row - 1]);
}

inline unsigned char ExpectedAttribute(int row, int column, bool viewerMissing) {
    const std::vector<std::string> colours = OnTheScreen(ExpectedPanelColours(viewerMissing), 'b');
    return AttributeOf(colours[row - 1][column - 1]);
}
