#include "help/Layout.h"

#include "console/Console.h"

void SetColour(Integer fg, Integer bg) {
    Colour(fg, bg);
}

Integer CenterColumn(const Text& text) {
    return static_cast<Integer>(41 - static_cast<int>(text.size()) / 2);
}

void PrintCentered(Integer row, const Text& text) {
    Locate(row, CenterColumn(text));
    Write(text);
}

void PadBoth(Integer width, Text& text) {
    while (static_cast<int>(text.size()) < width)
        text = " " + text + " ";
}

void WaitForKey() {
    // Keys pressed before the wait do not end it. With no keyboard left to
    // read, the wait ends rather than hang.
    while (!PollKey().empty() && !KeyboardGone()) {
    }
    while (PollKey().empty() && !KeyboardGone()) {
    }
}
