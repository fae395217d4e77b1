#include "tests/viewer/ViewerTestFiles.h"

namespace {

void PutU16(Bytes& bytes, size_t at, int value) {
    bytes[at] = static_cast<unsigned char>(value & 0xFF);
    bytes[at + 1] = static_cast<unsigned char>((value >> 8) & 0xFF);
}

void PutU32(Bytes& bytes, size_t at, size_t value) {
    for (int i = 0; i < 4; ++i)
        bytes[at + static_cast<size_t>(i)] = static_cast<unsigned char>((value >> (8 * i)) & 0xFF);
}

// Run-length encoding as PCX has it: runs of up to 63, and single bytes of
// C0h and above written as a run of one.
void EncodeRow(Bytes& out, const unsigned char* row, int length) {
    int x = 0;
    while (x < length) {
        int run = 1;
        while (x + run < length && run < 63 && row[x + run] == row[x])
            ++run;
        if (run > 1 || row[x] >= 0xC0)
            out.push_back(static_cast<unsigned char>(0xC0 | run));
        out.push_back(row[x]);
        x += run;
    }
}

} // namespace

Bytes MakePcx8(int width, int height, const std::vector<unsigned char>& pixels,
               const std::vector<Rgb>& palette) {
    Bytes bytes(128, 0);
    bytes[0] = 10; // manufacturer
    bytes[1] = 5;  // version 3.0 and later
    bytes[2] = 1;  // run-length encoded
    bytes[3] = 8;  // bits per pixel
    PutU16(bytes, 8, width - 1);
    PutU16(bytes, 10, height - 1);
    PutU16(bytes, 12, 72);
    PutU16(bytes, 14, 72);
    bytes[65] = 1; // planes
    const int bytesPerLine = width + (width & 1);
    PutU16(bytes, 66, bytesPerLine);
    PutU16(bytes, 68, 1);
    std::vector<unsigned char> row(static_cast<size_t>(bytesPerLine), 0);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x)
            row[static_cast<size_t>(x)] = pixels[static_cast<size_t>(y * width + x)];
        EncodeRow(bytes, row.data(), bytesPerLine);
    }
    bytes.push_back(12);
    for (size_t i = 0; i < 256; ++i)
        for (int c = 0; c < 3; ++c)
            bytes.push_back(i < palette.size() ? palette[i][static_cast<size_t>(c)] : 0);
    return bytes;
}

Bytes MakeSolidPcx(int width, int height, Rgb colour) {
    return MakePcx8(width, height,
                    std::vector<unsigned char>(static_cast<size_t>(width * height), 1),
                    {{0, 0, 0}, colour});
}

Bytes MakeDcx(const std::vector<Bytes>& pages) {
    const size_t tableEnd = 4 + 1024 * 4;
    Bytes bytes(tableEnd, 0);
    PutU32(bytes, 0, 0x3ADE68B1);
    for (size_t i = 0; i < pages.size(); ++i) {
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
