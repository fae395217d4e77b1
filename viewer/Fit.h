// Where a picture goes in the window: as large as the window allows with its
// proportions kept, centred. Pictures of the classic PC screen modes get the
// 4:3 shape their non-square pixels had on a PC monitor.
#pragma once

struct WindowGeometry {
    int Cols = 0;
    int Rows = 0;
    // One cell's size in pixels; 0 when the terminal does not say, and a cell
    // is then taken to be twice as high as it is wide.
    int CellWidth = 0;
    int CellHeight = 0;
};

inline bool SameWindow(const WindowGeometry& a, const WindowGeometry& b) {
    return a.Cols == b.Cols && a.Rows == b.Rows && a.CellWidth == b.CellWidth &&
           a.CellHeight == b.CellHeight;
}

struct PixelSize {
    int Width = 0;
    int Height = 0;
};

struct CellArea {
    int Left = 0; // first column, counted from 0
    int Top = 0;  // first row, counted from 0
    int Cols = 0;
    int Rows = 0;
};

// Width over height of the picture as it should look.
double DisplayAspect(int pictureWidth, int pictureHeight);

// The cells the picture fills; an empty area when the picture or the window has no size.
CellArea FitPicture(int pictureWidth, int pictureHeight, const WindowGeometry& window);
