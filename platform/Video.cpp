/*
 * Carries out BIOS-style video calls by editing the one global screen model; nothing here draws.
 * Calls that change the model raise its change count, which tells a presenter that there is
 * something new. Teletype output rests on the scroll service: a line feed on the bottom row
 * becomes a one-line scroll of the whole screen.
 */
#include "platform/Video.h"

#include "platform/ScreenModel.h"

namespace {

bool OnScreen(int row, int column) {
    return row >= 0 && row < ScreenRows && column >= 0 && column < ScreenColumns;
}

int Clamp(int value, int low, int high) {
    return value < low ? low : value > high ? high : value;
}

// Teletype scrolling fills the new bottom row with the attribute under the cursor.
void ScrollWholeScreenForTeletype() {
    unsigned char attribute = Screen.Cells[Screen.CursorRow][Screen.CursorColumn].Attribute;
    VideoScrollUp(1, attribute, 0, 0, ScreenRows - 1, ScreenColumns - 1);
}

void LineFeed() {
    if (Screen.CursorRow < ScreenRows - 1) {
        ++Screen.CursorRow;
        return;
    }
    ScrollWholeScreenForTeletype();
}

} // namespace

int VideoColumns() {
    return ScreenColumns;
}

int VideoActivePage() {
    return 0;
}

bool VideoEgaInformation() {
    return Screen.AnswersEgaQuery;
}

unsigned char VideoRowsMinusOne() {
    return Screen.RowsMinusOne;
}

void VideoScrollUp(int lines, unsigned char attribute, int top, int left, int bottom, int right) {
    // Corners are pulled onto the screen, so bottom 99 becomes 24. A window still inverted after
    // that changes nothing, not even the change count.
    top = Clamp(top, 0, ScreenRows - 1);
    bottom = Clamp(bottom, 0, ScreenRows - 1);
    left = Clamp(left, 0, ScreenColumns - 1);
    right = Clamp(right, 0, ScreenColumns - 1);
    if (top > bottom || left > right)
        return;
    ++Screen.Changes;
    int height = bottom - top + 1;
    if (lines <= 0 || lines > height)
        lines = height;
    // Rows go from the top down so that each source row is read before it is overwritten; rows
    // without a source inside the window are filled.
    for (int row = top; row <= bottom; ++row) {
        for (int column = left; column <= right; ++column) {
            int source = row + lines;
            Screen.Cells[row][column] =
                source <= bottom ? Screen.Cells[source][column] : ScreenCell{' ', attribute};
        }
    }
    // Only blanking the full screen sets the margin; a one-line teletype scroll leaves it alone.
    if (top == 0 && left == 0 && bottom == ScreenRows - 1 && right == ScreenColumns - 1 &&
        lines == height)
        Screen.MarginAttribute = attribute;
}

void VideoSetCursor(int /*page*/, int row, int column) {
    // The BIOS stores any position; one off the screen just shows no cursor
    // and writes there go nowhere.
    Screen.CursorRow = row;
    Screen.CursorColumn = column;
    ++Screen.Changes;
}

void VideoGetCursorShape(unsigned char& start, unsigned char& end) {
    start = Screen.CursorStart;
    end = Screen.CursorEnd;
}

void VideoSetCursorShape(unsigned char start, unsigned char end) {
    Screen.CursorStart = start;
    Screen.CursorEnd = end;
    ++Screen.Changes;
}

void VideoWriteCharacterAndAttribute(unsigned char character, unsigned char attribute, int count) {
    int row = Screen.CursorRow;
    int column = Screen.CursorColumn;
    ++Screen.Changes;
    // Writing stops at the right edge instead of wrapping: from column 78 a count of 5 fills
    // columns 78 and 79.
    for (int i = 0; i < count && OnScreen(row, column); ++i, ++column)
        Screen.Cells[row][column] = ScreenCell{character, attribute};
}

void VideoTeletype(unsigned char character) {
    ++Screen.Changes;
    switch (character) {
    case 0x07:
        ++Screen.PendingBells;
        return;
    case 0x08:
        // Backspace only moves the cursor; it erases nothing and stays at column 0.
        if (Screen.CursorColumn > 0)
            --Screen.CursorColumn;
        return;
    case 0x0A:
        // The column is kept, so starting a new line takes a carriage return as well.
        LineFeed();
        return;
    case 0x0D:
        Screen.CursorColumn = 0;
        return;
    default:
        break;
    }
    if (!OnScreen(Screen.CursorRow, Screen.CursorColumn))
        return;
    Screen.Cells[Screen.CursorRow][Screen.CursorColumn].Character = character;
    if (++Screen.CursorColumn < ScreenColumns)
        return;
    // Reset before the line feed, so a scroll caused by wrapping takes its fill attribute from the
    // first cell of the row.
    Screen.CursorColumn = 0;
    LineFeed();
}
