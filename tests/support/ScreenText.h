// Reading the screen model back in tests.
#pragma once

#include <string>

#include "platform/ScreenModel.h"

// Characters of a 1-based row from column first to last.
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
