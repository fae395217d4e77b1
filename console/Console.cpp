/*
 * Drives the text screen and keyboard through the platform's video and keyboard calls. One
 * attribute byte is shared by the whole program: Colour changes it, ResetConsole restores it, and
 * Clear and Write paint with it. A colour therefore has to be set before the output it is meant
 * for.
 */
#include "console/Console.h"

#include "platform/Keyboard.h"
#include "platform/Video.h"

unsigned char TextAttribute = 0x07;

namespace {

constexpr int DefaultRows = 25;
constexpr unsigned char Bell = 0x07;
constexpr unsigned char CursorHiddenBit = 0x20;

int ScreenRowCount() {
    if (!VideoEgaInformation())
        return DefaultRows;
    return VideoRowsMinusOne() + 1;
}

} // namespace

void ResetConsole() {
    TextAttribute = 0x07;
}

void Colour(Integer fg, Integer bg) {
    // Bit 4 of the foreground moves up three places to the blink bit. Colour(20, 1) gives 84h
    // here, and the next line adds 10h for the background: 94h.
    int attribute = (TextAttribute & 0x70) | ((fg & 0x10) << 3) | (fg & 0x0F);
    attribute = (attribute & 0x8F) | ((bg & 0x07) << 4);
    TextAttribute = static_cast<unsigned char>(attribute);
}

void Clear() {
    int columns = VideoColumns();
    int rows = ScreenRowCount();
    VideoScrollUp(0, TextAttribute, 0, 0, rows - 1, columns - 1);
    VideoSetCursor(0, 0, 0);
}

void Locate(Integer row, Integer col) {
    VideoSetCursor(VideoActivePage(), row - 1, col - 1);
}

void Write(const Text& text) {
    if (text.empty())
        return;
    for (char c : text) {
        unsigned char byte = static_cast<unsigned char>(c);
        // Teletype output keeps the cell's colour: paint the cell first.
        if (byte >= 0x20)
            VideoWriteCharacterAndAttribute(' ', TextAttribute, 1);
        VideoTeletype(byte);
    }
}

void WriteLine(const Text& text) {
    Write(text);
    Write("\r\n");
}

void HideCursor() {
    unsigned char start = 0, end = 0;
    VideoGetCursorShape(start, end);
    VideoSetCursorShape(static_cast<unsigned char>(start | CursorHiddenBit), end);
}

void ShowCursor() {
    unsigned char start = 0, end = 0;
    VideoGetCursorShape(start, end);
    // Keeping bits 0-4 drops the hidden bit and leaves the start line as it was.
    VideoSetCursorShape(static_cast<unsigned char>(start & 0x1F), end);
}

void Beep() {
    VideoTeletype(Bell);
}

Text PollKey() {
    int code = KeyboardDirectInput();
    if (code < 0)
        return Text();
    Text key(1, static_cast<char>(code));
    if (code == 0) {
        // A zero byte announces an extended key, so a second read fetches its scan code; if none
        // comes, 00h fills the place and the text still has two characters.
        int scan = KeyboardDirectInput();
        key += static_cast<char>(scan < 0 ? 0 : scan);
    }
    return key;
}

bool KeyboardGone() {
    return KeyboardClosed();
}
