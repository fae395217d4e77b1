// The PC BIOS video services (INT 10h) the console uses, on the screen model.
// Rows and columns here are 0-based, as the BIOS takes them.
#pragma once

// Function 0Fh: columns of the video mode and the active display page.
int VideoColumns();
int VideoActivePage();
// Function 12h, BL = 10h: true when the adapter answered (EGA or better).
bool VideoEgaInformation();
// The BIOS data byte at 0040:0084h: rows on screen minus one.
unsigned char VideoRowsMinusOne();
// Function 06h: scroll the window up by lines (0 blanks it) filling with attribute.
void VideoScrollUp(int lines, unsigned char attribute, int top, int left, int bottom, int right);
// Function 02h.
void VideoSetCursor(int page, int row, int column);
// Functions 03h and 01h: the cursor's start and end scan lines.
void VideoGetCursorShape(unsigned char& start, unsigned char& end);
void VideoSetCursorShape(unsigned char start, unsigned char end);
// Function 09h: character and attribute at the cursor, count times; the cursor stays.
void VideoWriteCharacterAndAttribute(unsigned char character, unsigned char attribute, int count);
// Function 0Eh: teletype output. Handles CR, LF, BS and BEL; any other byte is
// written (keeping the cell's attribute in text mode) and the cursor moves on,
// wrapping after the last column and scrolling up at the bottom.
void VideoTeletype(unsigned char character);
