// Reading the screen model back in tests as a person sees it: the characters
// as their glyphs in UTF-8 and the colours as one letter a cell, a line of
// text for each row, so that an expectation is a picture written in the test:
//
//     EXPECT_EQ(ScreenGlyphs(3, 5, 10, 12), Lines({"┌─┐",
//                                                  "│x│",
//                                                  "└─┘"}));
#pragma once

#include <string>
#include <vector>

#include "platform/Cp437.h"
#include "platform/ScreenModel.h"

// The letter for each attribute the programs paint; any other shows as '?'.
struct AttributeLetter {
    unsigned char Attribute;
    char Letter;
};

inline constexpr AttributeLetter AttributeLetters[] = {
    {0x1F, 'b'}, // white on blue: the screen
    {0x4F, 'w'}, // white on red: the frame
    {0x4E, 'y'}, // yellow on red
    {0x4C, 'l'}, // light red on red
    {0x8F, '*'}, // blinking white on black
    {0x07, '.'}, // grey on black: the screen as the BIOS leaves it
};

inline char LetterOf(unsigned char attribute) {
    for (const AttributeLetter& known : AttributeLetters)
        if (known.Attribute == attribute)
            return known.Letter;
    return '?';
}

// The attribute a letter stands for; 0 for a letter of none.
inline unsigned char AttributeOf(char letter) {
    for (const AttributeLetter& known : AttributeLetters)
        if (known.Letter == letter)
            return known.Attribute;
    return 0;
}

// Rows joined, each ended by a newline, as the screen readers below give them.
inline std::string Lines(const std::vector<std::string>& rows) {
    std::string text;
    for (const std::string& row : rows)
        text += row + "\n";
    return text;
}

// The glyphs of 1-based rows first to last, columns left to right.
inline std::string GlyphsOf(const ScreenModel& screen, int firstRow = 1, int lastRow = ScreenRows,
                            int left = 1, int right = ScreenColumns) {
    std::string text;
    for (int row = firstRow; row <= lastRow; ++row) {
        for (int column = left; column <= right; ++column)
            AppendCp437AsUtf8(text, screen.Cells[row - 1][column - 1].Character);
        text += "\n";
    }
    return text;
}

// The attribute letters of the same cells.
inline std::string ColoursOf(const ScreenModel& screen, int firstRow = 1, int lastRow = ScreenRows,
                             int left = 1, int right = ScreenColumns) {
    std::string text;
    for (int row = firstRow; row <= lastRow; ++row) {
        for (int column = left; column <= right; ++column)
            text += LetterOf(screen.Cells[row - 1][column - 1].Attribute);
        text += "\n";
    }
    return text;
}

// The same of the screen the programs draw on.
inline std::string ScreenGlyphs(int firstRow = 1, int lastRow = ScreenRows, int left = 1,
                                int right = ScreenColumns) {
    return GlyphsOf(Screen, firstRow, lastRow, left, right);
}

inline std::string ScreenColours(int firstRow = 1, int lastRow = ScreenRows, int left = 1,
                                 int right = ScreenColumns) {
    return ColoursOf(Screen, firstRow, lastRow, left, right);
}

// Rows of one repeated line: Filled(25, 'b', 80) is the whole screen in blue.
inline std::string Filled(int rows, char letter, int columns = ScreenColumns) {
    std::string text;
    for (int row = 0; row < rows; ++row)
        text += std::string(static_cast<size_t>(columns), letter) + "\n";
    return text;
}

// The character bytes of a 1-based row from column first to last.
inline std::string RowText(int row, int first = 1, int last = ScreenColumns) {
    std::string text;
    for (int column = first; column <= last; ++column)
        text += static_cast<char>(Screen.Cells[row - 1][column - 1].Character);
    return text;
}

inline unsigned char AttributeAt(int row, int column) {
    return Screen.Cells[row - 1][column - 1].Attribute;
}

inline unsigned char CharacterAt(int row, int column) {
    return Screen.Cells[row - 1][column - 1].Character;
}
