#include "platform/Presenter.h"

#include <cstdio>
#include <cstdlib>

#include "common/PcColours.h"
#include "platform/Cp437.h"
#include "platform/TerminalSequences.h"

namespace {

// CGA order has blue at 1 and red at 4; ANSI has them the other way round.
constexpr int AnsiOfCga[8] = {0, 4, 2, 6, 1, 5, 3, 7};

struct Placement {
    int TopRow, LeftColumn; // where screen row 0, column 0 lands (0-based)
    int VisibleRows, VisibleColumns;
};

Placement PlaceScreen(const TerminalLook& look) {
    Placement place;
    place.TopRow = look.Rows > ScreenRows ? (look.Rows - ScreenRows) / 2 : 0;
    place.LeftColumn = look.Columns > ScreenColumns ? (look.Columns - ScreenColumns) / 2 : 0;
    place.VisibleRows = look.Rows < ScreenRows ? look.Rows : ScreenRows;
    place.VisibleColumns = look.Columns < ScreenColumns ? look.Columns : ScreenColumns;
    return place;
}

// The levels of the 256-colour palette: a 6x6x6 cube from entry 16, then 24 greys from 232.
constexpr int CubeLevels[6] = {0x00, 0x5F, 0x87, 0xAF, 0xD7, 0xFF};
constexpr int FirstCubeEntry = 16;
constexpr int FirstGreyEntry = 232;
constexpr int GreyCount = 24;

int GreyLevel(int step) {
    return 8 + 10 * step;
}

int SquaredDistance(const RgbColour& colour, int red, int green, int blue) {
    const int r = colour.Red - red, g = colour.Green - green, b = colour.Blue - blue;
    return r * r + g * g + b * b;
}

int NearestCubeStep(int level) {
    int best = 0;
    for (int step = 1; step < 6; ++step)
        if (std::abs(CubeLevels[step] - level) < std::abs(CubeLevels[best] - level))
            best = step;
    return best;
}

// The entry from 16 to 255 nearest to colour: the cube's nearest corner, or a grey if nearer.
int NearestPaletteEntry(const RgbColour& colour) {
    const int r = NearestCubeStep(colour.Red), g = NearestCubeStep(colour.Green),
              b = NearestCubeStep(colour.Blue);
    int best = FirstCubeEntry + 36 * r + 6 * g + b;
    int bestDistance = SquaredDistance(colour, CubeLevels[r], CubeLevels[g], CubeLevels[b]);
    for (int step = 0; step < GreyCount; ++step) {
        const int grey = GreyLevel(step);
        const int distance = SquaredDistance(colour, grey, grey, grey);
        if (distance < bestDistance) {
            best = FirstGreyEntry + step;
            bestDistance = distance;
        }
    }
    return best;
}

void AppendColour(std::string& out, int number, bool background, ColourDepth colours) {
    char buffer[32];
    const RgbColour& colour = PcColours[number];
    if (colours == ColourDepth::Full) {
        std::snprintf(buffer, sizeof buffer, ";%d;2;%d;%d;%d", background ? 48 : 38, colour.Red,
                      colour.Green, colour.Blue);
    } else if (colours == ColourDepth::Palette256) {
        std::snprintf(buffer, sizeof buffer, ";%d;5;%d", background ? 48 : 38,
                      NearestPaletteEntry(colour));
    } else {
        int base = background ? 40 : (number >= 8 ? 90 : 30);
        std::snprintf(buffer, sizeof buffer, ";%d", base + AnsiOfCga[number & 7]);
    }
    out += buffer;
}

void AppendMove(std::string& out, int row, int column) {
    out += Sequence::CursorTo(row, column);
}

// Writes changed cells, tracking where the terminal's cursor is and which
// attribute is set so that moves and colour changes are sent only when needed.
struct Painter {
    std::string& Out;
    ColourDepth Colours;
    int Row = -1, Column = -1; // terminal cursor, -1 when unknown
    int Attribute = -1;

    void Paint(int row, int column, const ScreenCell& cell, int terminalColumns) {
        if (row != Row || column != Column)
            AppendMove(Out, row, column);
        if (cell.Attribute != Attribute) {
            Out += AttributeSequence(cell.Attribute, Colours);
            Attribute = cell.Attribute;
        }
        AppendCp437AsUtf8(Out, cell.Character);
        Row = row;
        // After the last column the terminal holds a pending wrap: position unknown.
        Column = column + 1 < terminalColumns ? column + 1 : -1;
    }
};

// Blanks in the margin's colour, written out rather than left to the erase so
// that terminals whose erase ignores the background show the margin too.
void PaintBlanks(Painter& painter, int row, int first, int last, unsigned char attribute,
                 int terminalColumns) {
    for (int column = first; column < last; ++column)
        painter.Paint(row, column, ScreenCell{' ', attribute}, terminalColumns);
}

// Erases the whole window in the margin's background before a full repaint.
void EraseWindow(std::string& out, unsigned char attribute, ColourDepth colours) {
    std::string background;
    AppendColour(background, (attribute >> 4) & 7, true, colours);
    out += Sequence::Attributes(background) + Sequence::ClearScreen;
}

} // namespace

std::string AttributeSequence(unsigned char attribute, ColourDepth colours) {
    std::string parameters = (attribute & 0x80) ? ";5" : "";
    AppendColour(parameters, attribute & 0x0F, false, colours);
    AppendColour(parameters, (attribute >> 4) & 0x07, true, colours);
    return Sequence::Attributes(parameters);
}

std::string PresentScreen(const ScreenModel& screen, PresentedFrame& shown,
                          const TerminalLook& look, int bells) {
    bool repaint = !shown.Valid || shown.Look.Rows != look.Rows ||
                   shown.Look.Columns != look.Columns || shown.Look.Colours != look.Colours ||
                   shown.MarginAttribute != screen.MarginAttribute;
    std::string cells;
    if (repaint)
        EraseWindow(cells, screen.MarginAttribute, look.Colours);

    Placement place = PlaceScreen(look);
    Painter painter{cells, look.Colours};
    const unsigned char margin = screen.MarginAttribute;
    for (int terminalRow = 0; terminalRow < look.Rows; ++terminalRow) {
        const int row = terminalRow - place.TopRow;
        if (row < 0 || row >= place.VisibleRows) {
            if (repaint)
                PaintBlanks(painter, terminalRow, 0, look.Columns, margin, look.Columns);
            continue;
        }
        if (repaint)
            PaintBlanks(painter, terminalRow, 0, place.LeftColumn, margin, look.Columns);
        for (int column = 0; column < place.VisibleColumns; ++column) {
            const ScreenCell& cell = screen.Cells[row][column];
            ScreenCell& front = shown.Cells[row][column];
            if (!repaint && cell.Character == front.Character && cell.Attribute == front.Attribute)
                continue;
            painter.Paint(terminalRow, place.LeftColumn + column, cell, look.Columns);
            front = cell;
        }
        if (repaint)
            PaintBlanks(painter, terminalRow, place.LeftColumn + place.VisibleColumns, look.Columns,
                        margin, look.Columns);
    }

    bool cursorVisible = !CursorHidden(screen) && screen.CursorRow >= 0 &&
                         screen.CursorRow < place.VisibleRows && screen.CursorColumn >= 0 &&
                         screen.CursorColumn < place.VisibleColumns;
    bool cursorMoved = cursorVisible != shown.CursorVisible ||
                       (cursorVisible && (screen.CursorRow != shown.CursorRow ||
                                          screen.CursorColumn != shown.CursorColumn));
    shown.Valid = true;
    shown.Look = look;
    shown.MarginAttribute = screen.MarginAttribute;
    shown.CursorVisible = cursorVisible;
    shown.CursorRow = screen.CursorRow;
    shown.CursorColumn = screen.CursorColumn;
    if (cells.empty() && !cursorMoved && bells <= 0)
        return std::string();

    // The cursor is hidden while painting so it does not run across the screen.
    std::string out = Sequence::HideCursor + cells;
    if (cursorVisible) {
        AppendMove(out, place.TopRow + screen.CursorRow, place.LeftColumn + screen.CursorColumn);
        out += Sequence::ShowCursor;
    }
    out.append(static_cast<size_t>(bells > 0 ? bells : 0), '\a');
    return out;
}
