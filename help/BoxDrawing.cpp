/*
 * Builds a framed box as three strings, a top edge, an inner row and a bottom edge, and prints
 * them downwards from the given row. Each draw refills the shared piece table first, since the
 * strings are put together from it, and the style then selects one group of eight pieces.
 */
#include "help/BoxDrawing.h"

#include "console/Console.h"
#include "help/Layout.h"

std::vector<Text> BoxPieces;

namespace {

constexpr int MaxBoxText = 60;

// Groups in table order: single, double top and bottom, double sides, double,
// solid block, blank.
const unsigned char PieceBytes[48] = {
    0xDA, 0xC4, 0xBF, 0xB3, 0xB3, 0xC0, 0xC4, 0xD9, //
    0xD5, 0xCD, 0xB8, 0xB3, 0xB3, 0xD4, 0xCD, 0xBE, //
    0xD6, 0xC4, 0xB7, 0xBA, 0xBA, 0xD3, 0xC4, 0xBD, //
    0xC9, 0xCD, 0xBB, 0xBA, 0xBA, 0xC8, 0xCD, 0xBC, //
    0xDB, 0xDF, 0xDB, 0xDB, 0xDB, 0xDB, 0xDC, 0xDB, //
    0x20, 0x20, 0x20, 0x20, 0x20, 0x20, 0x20, 0x20, //
};

void FillBoxPieces() {
    BoxPieces.clear();
    for (unsigned char byte : PieceBytes)
        BoxPieces.push_back(Text(1, static_cast<char>(byte)));
}

// 1-based index of the group's first piece.
int GroupBase(Integer style) {
    switch (style) {
    case 1:
        return 1;
    case 2:
        return 9;
    case 3:
        return 17;
    case 4:
        return 25;
    case 5:
        return 33;
    default:
        return 41;
    }
}

// Needs a filled table and an index of 1 to 48; the reference holds only until the next refill.
const Text& Piece(int index) {
    return BoxPieces[static_cast<size_t>(index - 1)];
}

void PlaceLine(Integer row, Integer col, const Text& line) {
    if (col == 0) {
        PrintCentered(row, line);
        return;
    }
    Locate(row, col);
    WriteLine(line);
}

} // namespace

void DrawBox(Integer row, Integer col, Text& text, Integer style, Integer lines) {
    text = Left(text, MaxBoxText);
    // The 4 is the two blanks on either side of the text, so the edges match the inner row.
    const int width = static_cast<int>(text.size()) + 4;
    FillBoxPieces();
    const int g = GroupBase(style);

    Text top = Piece(g) + StringOf(width, Piece(g + 1)) + Piece(g + 2);
    Text inner = Piece(g + 3) + Space(2) + text + Space(2) + Piece(g + 4);
    Text bottom = Piece(g + 5) + StringOf(width, Piece(g + 6)) + Piece(g + 7);

    PlaceLine(row, col, top);
    int nextRow = row + 1;
    for (int i = 0; i <= lines; ++i, ++nextRow)
        PlaceLine(static_cast<Integer>(nextRow), col, inner);
    PlaceLine(static_cast<Integer>(nextRow), col, bottom);
}
