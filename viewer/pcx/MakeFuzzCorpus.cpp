// make-fuzz-corpus DIR: writes the seed corpus of the PCX fuzz targets into
// DIR, replacing the files of the same names: one tiny file per PCX layout and
// coding, a few damaged ones and a two-page DCX file.
//   make-fuzz-corpus viewer/pcx/fuzz-corpus
#include "demo/PcxWriter.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

namespace {

constexpr char ProgramName[] = "make-fuzz-corpus";

struct SeedFile {
    std::string Name;
    PcxBytes Bytes;
};

PcxImage Layout(int bits, int planes, int width, int height) {
    PcxImage picture;
    picture.BitsPerPixel = bits;
    picture.Planes = planes;
    picture.Width = width;
    picture.Height = height;
    return picture;
}

PcxImage Grey(int width, int height) {
    PcxImage picture = Layout(8, 1, width, height);
    picture.PaletteInfo = PcxPaletteInfo::Grey;
    return picture;
}

// count header colours running from blue-ish to red-ish.
void SetHeaderColours(PcxImage& picture, int count) {
    for (int i = 0; i < count; ++i) {
        const size_t at = static_cast<size_t>(i) * 3;
        picture.HeaderPalette[at] = static_cast<std::uint8_t>(16 * i);
        picture.HeaderPalette[at + 1] = 0x40;
        picture.HeaderPalette[at + 2] = static_cast<std::uint8_t>(255 - 15 * i);
    }
}

std::vector<std::uint8_t> VgaPalette() {
    std::vector<std::uint8_t> palette;
    for (int i = 0; i < 256; ++i) {
        palette.push_back(static_cast<std::uint8_t>(i));
        palette.push_back(static_cast<std::uint8_t>(255 - i));
        palette.push_back(static_cast<std::uint8_t>((i * 7) & 255));
    }
    return palette;
}

PcxBytes Join(PcxBytes head, const PcxBytes& tail) {
    head.insert(head.end(), tail.begin(), tail.end());
    return head;
}

PcxBytes Cut(PcxBytes file, size_t size) {
    file.resize(size);
    return file;
}

PcxBytes Encoded(PcxImage picture, PcxBytes rows) {
    picture.PlaneRows = std::move(rows);
    return EncodePcx(picture);
}

PcxBytes WideGreyRows() {
    PcxBytes rows;
    for (int i = 0; i < 300; ++i)
        rows.push_back(static_cast<std::uint8_t>(i % 50 < 30 ? (i * 7 / 5) % 256 : 0xC7));
    return rows;
}

PcxBytes WideRgbRows() {
    PcxBytes rows;
    for (int i = 0; i < 38; ++i)
        rows.push_back(static_cast<std::uint8_t>(i));
    rows.insert(rows.end(), 38, 0x20);
    for (int i = 0; i < 38; ++i)
        rows.push_back(static_cast<std::uint8_t>(0xC0 + i));
    return rows;
}

void PutLong(PcxBytes& bytes, size_t value) {
    for (int shift = 0; shift < 32; shift += 8)
        bytes.push_back(static_cast<std::uint8_t>((value >> shift) & 0xFF));
}

// A DCX file: its mark, the offset of each page, a zero, then the pages.
PcxBytes Dcx(const std::vector<PcxBytes>& pages) {
    PcxBytes file;
    PutLong(file, 0x3ADE68B1);
    size_t offset = 4 + 4 * (pages.size() + 1);
    for (const PcxBytes& page : pages) {
        PutLong(file, offset);
        offset += page.size();
    }
    PutLong(file, 0);
    for (const PcxBytes& page : pages)
        file = Join(std::move(file), page);
    return file;
}

std::vector<SeedFile> SeedFiles() {
    std::vector<SeedFile> files;

    PcxImage mono = Layout(1, 1, 16, 2);
    SetHeaderColours(mono, 2);
    files.push_back({"mono.pcx", Encoded(mono, {0xA5, 0x0F, 0xFF, 0x00})});

    PcxImage planar4 = Layout(1, 4, 9, 2);
    SetHeaderColours(planar4, 16);
    files.push_back({"planar4.pcx", Encoded(planar4, {0x80, 0x80, 0x40, 0, 0x20, 0, 0x10, 0x80,
                                                      0xFF, 0, 0xFF, 0, 0xFF, 0, 0xFF, 0})});

    PcxImage planar2 = Layout(1, 2, 8, 1);
    planar2.Version = 3;
    files.push_back({"planar2-version3.pcx", Encoded(planar2, {0xF0, 0, 0x3C, 0})});

    PcxImage cga = Layout(2, 1, 8, 2);
    cga.Version = 2;
    cga.HeaderPalette[0] = 0x10; // background: blue
    cga.HeaderPalette[3] = 0x60; // palette 1, bright
    files.push_back({"cga.pcx", Encoded(cga, {0x1B, 0xE4, 0x55, 0xAA})});

    PcxImage packed16 = Layout(4, 1, 3, 2);
    SetHeaderColours(packed16, 16);
    const PcxBytes packed16File = Encoded(packed16, {0x1E, 0xF0, 0x23, 0x40});
    files.push_back({"packed16.pcx", packed16File});

    PcxImage vga256 = Layout(8, 1, 4, 2);
    vga256.Palette256 = VgaPalette();
    files.push_back({"vga256.pcx", Encoded(vga256, {0, 1, 2, 255, 9, 9, 9, 9})});

    const PcxBytes greyFile = Encoded(Grey(3, 2), {0, 0x80, 0xFF, 0, 1, 2, 3, 0});
    files.push_back({"grey.pcx", greyFile});

    files.push_back({"rgb24.pcx",
                     Encoded(Layout(8, 3, 3, 2), {1,    2,    3,    0, 4, 5, 6, 0, 7, 8, 9, 0, 0xC0,
                                                  0xC0, 0xC0, 0xC0, 0, 0, 0, 0, 0, 0, 0, 0})});

    files.push_back(
        {"rgba32.pcx", Encoded(Layout(8, 4, 2, 1), {200, 16, 100, 32, 50, 48, 128, 255})});

    PcxImage stored = Grey(2, 2);
    stored.RunLengthCoded = false;
    files.push_back({"stored.pcx", Encoded(stored, {0xC5, 1, 2, 0xFF})});

    // Runs that go on from one plane's row into the next and into the next
    // scan line, which the writer itself never makes; the corner is not at 0,0.
    PcxImage runs = Layout(8, 3, 2, 2);
    runs.Left = 5;
    runs.Top = 7;
    files.push_back(
        {"run-across-lines.pcx", Join(EncodePcxHeader(runs), {0xC7, 0x10, 0xC5, 0x20})});

    // Ends after the first scan line and the count byte of the second's run.
    const PcxBytes fourRows = Encoded(Grey(4, 4), {1, 2, 3, 4, 3, 3, 3, 5, 0, 0, 0, 0, 0, 0, 0, 0});
    files.push_back({"truncated.pcx", Cut(fourRows, 128 + 4 + 1)});

    // Scan lines long enough for the decoder's bulk paths.
    files.push_back({"wide-grey.pcx", Encoded(Grey(150, 2), WideGreyRows())});
    files.push_back({"wide-rgb24.pcx", Encoded(Layout(8, 3, 37, 1), WideRgbRows())});

    // The 256-colour palette ends after 13 colours and its first byte.
    PcxImage shortPalette = Layout(8, 1, 2, 1);
    shortPalette.Palette256 = VgaPalette();
    files.push_back({"short-palette.pcx", Cut(Encoded(shortPalette, {1, 2}), 128 + 2 + 40)});

    files.push_back({"pages.dcx", Dcx({packed16File, greyFile})});
    return files;
}

bool WriteFile(const std::string& path, const PcxBytes& bytes) {
    FILE* file = std::fopen(path.c_str(), "wb");
    if (file == nullptr)
        return false;
    const bool written = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
    return std::fclose(file) == 0 && written;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2 || argv[1][0] == '\0') {
        std::fprintf(stderr, "Usage: %s DIR\n", ProgramName);
        return 2;
    }
    int status = 0;
    for (const SeedFile& seed : SeedFiles()) {
        const std::string path = std::string(argv[1]) + "/" + seed.Name;
        if (seed.Bytes.empty()) {
            std::fprintf(stderr, "%s: %s: the picture could not be coded\n", ProgramName,
                         seed.Name.c_str());
            status = 1;
        } else if (!WriteFile(path, seed.Bytes)) {
            std::fprintf(stderr, "%s: %s: %s\n", ProgramName, path.c_str(), std::strerror(errno));
            status = 1;
        }
    }
    return status;
}
