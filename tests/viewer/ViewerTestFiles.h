// What the viewer's tests share: picture files built byte by byte, and running
// VORKA.EXE as a separate process; the scratch folder they go in comes along.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "tests/support/RunWithoutTerminal.h"
#include "tests/support/ScratchFolder.h"
#include "viewer/OutputMode.h"

using Bytes = std::vector<unsigned char>;
using Rgb = std::array<unsigned char, 3>;

// An 8-bit PCX with a 256-colour palette, run-length encoded; pixels are
// palette indices, rows top to bottom.
Bytes MakePcx8(int width, int height, const std::vector<unsigned char>& pixels,
               const std::vector<Rgb>& palette);
// A 24-bit PCX (three planes), run-length encoded; pixels row after row.
Bytes MakePcx24(int width, int height, const std::vector<Rgb>& pixels);
// A PCX of one colour.
Bytes MakeSolidPcx(int width, int height, Rgb colour);
// A DCX holding the given pages.
Bytes MakeDcx(const std::vector<Bytes>& pages);

// Pages of the hostile DCX: enough that a show of them all would hold many
// pictures if it kept them, few enough that it ends quickly on two cores.
constexpr size_t HostileDcxPages = 100;

// Files that claim far more than they hold, for checking that memory follows
// the picture: 65535 bytes per line for a 1x1 picture in 1 and in 4 planes, a
// 65534x3906 picture cut short after a few bytes, 300 MB of zeros (sparse),
// and a DCX whose HostileDcxPages pages all start at that huge picture.
struct HostileFile {
    std::string Name;
    int Width, Height;   // of the picture /o: writes; 0 when there is none
    std::string Message; // what /o: says of it
    bool Huge;           // its picture does not fit in a few hundred megabytes
};
std::vector<HostileFile> WriteHostileFiles(const ScratchFolder& folder);

// AddressSanitizer maps terabytes of shadow memory up front, so a program
// built with it cannot run under a limit on its address space (ulimit -v).
#if defined(__SANITIZE_ADDRESS__)
constexpr bool AddressSpaceCanBeLimited = false;
#else
constexpr bool AddressSpaceCanBeLimited = true;
#endif

std::string ViewerPath();

// The colour registers a sixel picture defines: its "#n;2;r;g;b" entries.
size_t SixelRegisters(const std::string& output);
// Whether output holds the start of a sixel picture: ESC P, parameters, q.
bool HoldsSixels(const std::string& output);

// Runs VORKA.EXE in folder with the arguments, with no controlling terminal.
ProgramRun RunViewer(const std::string& folder, const std::vector<std::string>& arguments);

// An output mode as the switches would force it.
inline OutputMode Mode(GraphicsKind graphics, ColourDepth colours = ColourDepth::Full) {
    OutputMode mode;
    mode.Graphics = graphics;
    mode.Colours = colours;
    return mode;
}
