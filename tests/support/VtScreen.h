// A tiny terminal for tests: applies the escape sequences the presenter sends
// (cursor moves, erase, SGR colours and blink, cursor visibility, bell) to a
// grid of cells, so tests can check what a terminal would show.
#pragma once

#include <string>
#include <vector>

struct VtCell {
    std::string Glyph = " ";       // UTF-8
    std::string Foreground = "39"; // SGR words as sent: "97", "38;5;203", "38;2;255;255;255"
    std::string Background = "49";
    bool Blink = false;
};

class VtScreen {
  public:
    VtScreen(int rows, int columns) : Rows(rows), Columns(columns), Cells(rows * columns) {}

    void Apply(const std::string& bytes);
    const VtCell& At(int row, int column) const { return Cells[(row - 1) * Columns + column - 1]; }

    int Rows, Columns;
    int CursorRow = 1, CursorColumn = 1;
    bool CursorVisible = true;
    int Bells = 0;
    // Background-colour erase: most terminals clear in the current background, some in their own.
    bool EraseUsesBackground = true;
    int Problems = 0; // writes outside the grid, unknown sequences, wraps

  private:
    void Sequence(const std::string& parameters, char final);
    void Sgr(const std::string& parameters);
    void Put(const std::string& glyph);

    std::vector<VtCell> Cells;
    VtCell Pen;
    bool PendingWrap = false;
};
