// The help panel as it must look: characters and attributes of every cell.
#pragma once

#include <string>
#include <vector>

inline const std::string PanelTitle = "   Help for KOLMIRAS.COM   ";
inline const std::string MissingLine = "  Can't find VORKA.EXE  ";

// The panel as it must look, row by row from column 23 to 58.
inline std::vector<std::string> ExpectedPanel(bool viewerMissing) {
    const std::string block = "\xdb";
    std::vector<std::string> rows;
    rows.push_back(block + std::string(4, '\xdf') + PanelTitle + std::string(3, '\xdf') + block);
    for (int row = 9; row <= 15; ++row) {
        std::string inner = std::string(34, ' ');
        if (row == 10)
            inner = "  /t:5    (display for 5 seconds) ";
        if (row == 12)
            inner = "  /f:Your.PCX         (file name) ";
        if (row == 14)
            inner = "   eg: KOLMIRAS /t:5 /f:Your.PCX  ";
        rows.push_back(block + inner + block);
    }
    if (viewerMissing)
        rows.push_back(block + std::string(5, '\xdc') + MissingLine + std::string(5, '\xdc') +
                       block);
    else
        rows.push_back(block + std::string(34, '\xdc') + block);
    return rows;
}

inline unsigned char ExpectedAttribute(int row, int column, bool viewerMissing) {
    if (row < 8 || row > 16 || column < 23 || column > 58)
        return 0x1F;
    if ((row == 10 || row == 12) && column >= 26 && column <= 56)
        return 0x4E;
    if (row == 14 && column >= 27 && column <= 55)
        return 0x4C;
    if (viewerMissing && row == 16 && column >= 29 && column <= 52)
        return 0x8F;
    return 0x4F;
}

// The whole 80-column row, blanks outside the panel.
inline std::string ExpectedRow(int row, bool viewerMissing) {
    std::string text(80, ' ');
    if (row >= 8 && row <= 16)
        text.replace(22, 36, ExpectedPanel(viewerMissing)[static_cast<size_t>(row - 8)]);
    return text;
}
