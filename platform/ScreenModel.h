// The text-mode screen as video memory held it: 80 columns by 25 rows of
// character and attribute bytes, the cursor, and the cursor shape. Pure data;
// the BIOS video services change it and the presenter shows it.
#pragma once

constexpr int ScreenRows = 25;
constexpr int ScreenColumns = 80;

// Attribute byte: bits 0-3 foreground, 4-6 background, 7 blink.
struct ScreenCell {
    unsigned char Character = ' ';
    unsigned char Attribute = 0x07;
};

struct ScreenModel {
    ScreenCell Cells[ScreenRows][ScreenColumns];
    int CursorRow = 0; // 0-based, as the BIOS keeps it
    int CursorColumn = 0;
    unsigned char CursorStart = 6; // scan lines; bit 5 of the start hides the cursor
    unsigned char CursorEnd = 7;
    // Background shown around the screen when the window is larger: the
    // attribute of the last whole-screen clear.
    unsigned char MarginAttribute = 0x07;
    int PendingBells = 0;
    // Counts every change, so that an unchanged screen costs nothing to present.
    unsigned long Changes = 0;
    // The adapter's answer to the EGA information query, and the BIOS data
    // byte of rows on screen minus one.
    bool AnswersEgaQuery = true;
    unsigned char RowsMinusOne = ScreenRows - 1;
};

extern ScreenModel Screen;

void ResetScreenModel();
bool CursorHidden(const ScreenModel& screen);
