/*
 * Builds PCX and DCX files for the viewer's tests, runs the viewer on a folder without a terminal,
 * and looks for sixel graphics in captured output. Pictures are put together in memory as a
 * header, run-length coded rows and, for 8-bit ones, a palette; MakeDcx then places such finished
 * files behind a table of offsets.
 */
#include "tests/viewer/ViewerTestFiles.h"

#include <cstdint>
#include <set>
#include <unistd.h>

#include "tests/pcx/PcxTestFiles.h"

namespace {

// Writes the value low byte first over four bytes that must already exist: 4100 (0x1004) becomes
// 04 10 00 00.
void PutU32(Bytes& bytes, size_t at, size_t value) {
    for (int i = 0; i < 4; ++i)
        bytes[at + static_cast<size_t>(i)] = static_cast<unsigned char>((value >> (8 * i)) & 0xFF);
}

// Red goes highest: {10, 200, 30} gives 0x0AC81E.
std::uint32_t Packed(const Rgb& colour) {
    return std::uint32_t(colour[0]) << 16 | std::uint32_t(colour[1]) << 8 | colour[2];
}

} // namespace

Bytes MakePcx8(int width, int height, const std::vector<unsigned char>& pixels,
               const std::vector<Rgb>& palette) {
    // Rows are padded to an even length, 5 pixels to 6 bytes. The loop below writes only the first
    // width bytes, so the padding stays zero.
    const int bytesPerLine = width + (width & 1);
    Bytes bytes = PcxHeaderBytes(Fields(8, 1, width, height, bytesPerLine));
    Bytes row(static_cast<size_t>(bytesPerLine), 0);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x)
            row[static_cast<size_t>(x)] = pixels[static_cast<size_t>(y * width + x)];
        bytes = Join({bytes, Rle(row)});
    }
    std::vector<std::uint32_t> colours;
    for (const Rgb& colour : palette)
        colours.push_back(Packed(colour));
    return Join({bytes, VgaPalette(colours)});
}

// Each row is stored as a red, a green and a blue plane. They are coded one by one, so no run
// crosses from one plane into the next.
Bytes MakePcx24(int width, int height, const std::vector<Rgb>& pixels) {
    const int bytesPerLine = width + (width & 1);
    Bytes bytes = PcxHeaderBytes(Fields(8, 3, width, height, bytesPerLine));
    Bytes plane(static_cast<size_t>(bytesPerLine), 0);
    for (int y = 0; y < height; ++y)
        for (size_t channel = 0; channel < 3; ++channel) {
            for (int x = 0; x < width; ++x)
                plane[static_cast<size_t>(x)] = pixels[static_cast<size_t>(y * width + x)][channel];
            bytes = Join({bytes, Rle(plane)});
        }
    return bytes;
}

// Every pixel is index 1, the given colour; index 0 is black and unused.
Bytes MakeSolidPcx(int width, int height, Rgb colour) {
    return MakePcx8(width, height,
                    std::vector<unsigned char>(static_cast<size_t>(width * height), 1),
                    {{0, 0, 0}, colour});
}

// The table has room for 1024 offsets, so the first page starts at 4100. Up to 1023 pages leave a
// zero entry to close it; more than 1024 would write over the first page.
Bytes MakeDcx(const std::vector<Bytes>& pages) {
    const size_t tableEnd = 4 + 1024 * 4;
    Bytes bytes(tableEnd, 0);
    PutU32(bytes, 0, 0x3ADE68B1);
    for (size_t i = 0; i < pages.size(); ++i) {
        // The offset must be taken before the page is appended, while the size is still the page's
        // start.
        PutU32(bytes, 4 + 4 * i, bytes.size());
        bytes.insert(bytes.end(), pages[i].begin(), pages[i].end());
    }
    return bytes;
}

std::string ViewerPath() {
    return std::string(KOLMIRAS_BINARY_DIR) + "/VORKA.EXE";
}

ProgramRun RunViewer(const std::string& folder, const std::vector<std::string>& arguments) {
    return RunWithoutTerminal(ViewerPath(), folder, arguments);
}

std::vector<HostileFile> WriteHostileFiles(const ScratchFolder& folder) {
    auto grey = [](int planes, int width, int height, int bytesPerLine) {
        PcxFields fields = Fields(8, planes, width, height, bytesPerLine);
        fields.PaletteInfo = 2; // grey: no word about a missing palette
        return PcxHeaderBytes(fields);
    };
    // 32 bytes of scan line, far from a row of these pictures.
    Bytes shortData;
    // 0xC1 is a run of one, so each pair decodes to a single 5.
    for (int i = 0; i < 32; ++i)
        shortData.insert(shortData.end(), {0xC1, 0x05});
    // The header claims 255,975,804 pixels, yet the data ends within the first row.
    const Bytes huge = Join({grey(1, 65534, 3906, 65534), shortData});
    folder.Write("WIDE1.PCX", Join({grey(1, 1, 1, 65535), Bytes(64, 0)}));
    folder.Write("WIDE4.PCX", Join({grey(4, 1, 1, 65535), Bytes(64, 0)}));
    folder.Write("HUGE.PCX", huge);
    folder.Write("ZEROS.PCX", "");
    // The file must exist before truncate can lengthen it; the added 300 MiB read as zeros.
    truncate(folder.File("ZEROS.PCX").c_str(), off_t(300) << 20);
    // Every one of the pages starts at the same huge picture; a zero closes the table.
    Bytes pages(4 + 4 * (HostileDcxPages + 1), 0);
    PutU32(pages, 0, 0x3ADE68B1);
    // Unlike in MakeDcx, pages does not grow here, so each entry holds the table's end, where Join
    // puts the picture.
    for (size_t page = 0; page < HostileDcxPages; ++page)
        PutU32(pages, 4 + 4 * page, pages.size());
    folder.Write("PAGES.DCX", Join({pages, huge}));
    const std::string cut = "data ends after row 0 of ";
    return {
        {"WIDE1.PCX", 1, 1, "WIDE1.PCX: " + cut + "1; the rest is black", false},
        {"WIDE4.PCX", 1, 1, "WIDE4.PCX: " + cut + "1; the rest is black", false},
        {"HUGE.PCX", 65534, 3906, "HUGE.PCX: " + cut + "3906; the rest is black", true},
        {"ZEROS.PCX", 0, 0, "ZEROS.PCX: unknown manufacturer 0 (not a pcx file)", false},
        {"PAGES.DCX", 65534, 3906, "PAGES.DCX page 1: " + cut + "3906; the rest is black", true},
    };
}

// Counts distinct registers given an RGB colour: "#5;2;100;0;0" counts as 5, once however often it
// is defined, while a bare "#5" only selects it.
size_t SixelRegisters(const std::string& output) {
    std::set<std::string> registers;
    for (size_t at = output.find('#'); at != std::string::npos; at = output.find('#', at + 1)) {
        const size_t digits = output.find_first_not_of("0123456789", at + 1);
        if (digits != std::string::npos && digits > at + 1 && output.compare(digits, 3, ";2;") == 0)
            registers.insert(output.substr(at + 1, digits - at - 1));
    }
    return registers.size();
}

// Sixel data opens with ESC P, optional numbers and semicolons, then q. Another string such as ESC
// P>| stops at its > and is passed over.
bool HoldsSixels(const std::string& output) {
    for (size_t at = output.find("\x1bP"); at != std::string::npos;
         at = output.find("\x1bP", at + 1)) {
        const size_t end = output.find_first_not_of("0123456789;", at + 2);
        if (end != std::string::npos && output[end] == 'q')
            return true;
    }
    return false;
}
