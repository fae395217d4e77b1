// PCX files written by netpbm's ppmtopcx and ImageMagick's convert in their
// various depths, decoded here and compared with the pictures they were made
// from. Skipped where the tools are not installed.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <functional>
#include <spawn.h>
#include <sstream>
#include <sys/wait.h>
#include <unistd.h>

#include "tests/pcx/PcxTestFiles.h"
#include "tests/support/ScratchFolder.h"

// POSIX leaves it to the program to declare this; posix_spawnp needs it to pass the environment
// on.
extern char** environ;

namespace {

namespace fs = std::filesystem;

// Rgb holds three bytes per pixel, row after row from the top, and Alpha one byte per pixel in the
// same order.
struct Picture {
    int Width = 0, Height = 0;
    Bytes Rgb;
    Bytes Alpha; // empty when opaque
};

bool OnPath(const std::string& tool) {
    const char* path = std::getenv("PATH");
    std::stringstream folders(path ? path : "");
    std::string folder;
    while (std::getline(folders, folder, ':'))
        if (!folder.empty() && access((folder + "/" + tool).c_str(), X_OK) == 0)
            return true;
    return false;
}

// Runs the tool without a shell; stdout goes to output when given.
bool RunTool(const std::vector<std::string>& argv, const std::string& output = "") {
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // With an empty stdin a tool that tries to read from it meets the end of the file instead of
    // waiting on the terminal.
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, output.empty() ? "/dev/null" : output.c_str(),
                                     O_WRONLY | O_CREAT | O_TRUNC, 0644);
    // The tool's messages are discarded, so the return value is the only sign of a failure.
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    std::vector<char*> args;
    // The pointers lead into the strings of argv, which outlive the call. The cast is there
    // because posix_spawnp takes char* const[], though it does not change the text.
    for (const std::string& arg : argv)
        args.push_back(const_cast<char*>(arg.c_str()));
    args.push_back(nullptr);
    pid_t child = 0;
    // Returns an error number instead of setting errno. It looks the program up in PATH, as OnPath
    // does.
    int failed = posix_spawnp(&child, args[0], &actions, nullptr, args.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    int status = 0;
    // The order matters: there is a child to wait for only if the spawn worked, and status means
    // something only once waitpid has returned that child. A tool ended by a signal counts as
    // failed, as does any exit code but 0.
    return failed == 0 && waitpid(child, &status, 0) == child && WIFEXITED(status) &&
           WEXITSTATUS(status) == 0;
}

// A file that cannot be opened reads as empty, so the failure shows up later, in the decoder or in
// ReadPpm.
Bytes ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void WriteFile(const fs::path& path, const std::string& bytes) {
    // The temporary stream closes at the end of the statement, so the bytes are written out before
    // a tool is started on the file.
    std::ofstream(path, std::ios::binary) << bytes;
}

// Binary PPM has no room for alpha, so an opaque picture goes out as P6 and one with alpha as a
// four-channel PAM (P7).
void WriteNetpbm(const fs::path& path, const Picture& picture) {
    std::string size = std::to_string(picture.Width) + " " + std::to_string(picture.Height);
    if (picture.Alpha.empty()) {
        WriteFile(path,
                  "P6\n" + size + "\n255\n" + std::string(picture.Rgb.begin(), picture.Rgb.end()));
        return;
    }
    std::string pam = "P7\nWIDTH " + std::to_string(picture.Width) + "\nHEIGHT " +
                      std::to_string(picture.Height) +
                      "\nDEPTH 4\nMAXVAL 255\nTUPLTYPE RGB_ALPHA\nENDHDR\n";
    // The channels are interleaved: pixel i takes three bytes from 3 * i in Rgb and then its one
    // alpha byte.
    for (size_t i = 0; i < picture.Alpha.size(); ++i) {
        pam.append(picture.Rgb.begin() + 3 * i, picture.Rgb.begin() + 3 * i + 3);
        pam.push_back(static_cast<char>(picture.Alpha[i]));
    }
    WriteFile(path, pam);
}

// The pixels of a binary PPM with maximum value 255, as pcxtoppm writes them.
bool ReadPpm(const Bytes& file, Picture& picture) {
    std::string text(file.begin(), file.end());
    std::istringstream in(text);
    std::string magic;
    int maximum = 0;
    if (!(in >> magic >> picture.Width >> picture.Height >> maximum) || magic != "P6" ||
        maximum != 255)
        return false;
    // The stream stands just past the maximum value, and exactly one whitespace byte follows it.
    // After "P6\n41 5\n255" that is offset 11, so pixels start at 12. Skipping whitespace freely
    // would swallow a first pixel byte such as 0Ah.
    size_t start = static_cast<size_t>(in.tellg()) + 1;
    picture.Rgb.assign(file.begin() + static_cast<std::ptrdiff_t>(start), file.end());
    // Both missing and surplus bytes are refused: 41 x 5 needs exactly 615.
    return picture.Rgb.size() == static_cast<size_t>(picture.Width) * picture.Height * 3;
}

// Calls colour for each pixel from left to right, row after row, the order in which Rgb is laid
// out.
Picture Make(int width, int height, const std::function<std::uint32_t(int, int)>& colour) {
    Picture picture{width, height, {}, {}};
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            Bytes rgb = Triples({colour(x, y)});
            picture.Rgb.insert(picture.Rgb.end(), rgb.begin(), rgb.end());
        }
    return picture;
}

// Odd widths, so that every layout has padding at the ends of its lines.
Picture FewColours(int count) {
    // Every one of the count colours appears for the counts used here. With 3 the x term drops
    // out, so each row is solid and the rows run 0, 2, 1, 0, 2. TestColour limits count to 16.
    return Make(37, 5, [count](int x, int y) { return TestColour((x * 3 + y * 5) % count); });
}

// 205 pixels with 200 distinct colours, as red is the index itself; the last five repeat the first
// five. That is too many for the 16 colours of a header palette.
Picture ManyColours() {
    return Make(41, 5, [](int x, int y) {
        std::uint32_t i = static_cast<std::uint32_t>(y * 41 + x) % 200;
        return i << 16 | (255 - i) << 8 | ((i * 7) & 255);
    });
}

// Red and green together identify the position, so all 1037 pixels differ and no 256-colour
// palette can hold them. Both stay within a byte, reaching 240 at most.
Picture Gradient() {
    return Make(61, 17, [](int x, int y) {
        return std::uint32_t(x * 4) << 16 | std::uint32_t(y * 15) << 8 |
               std::uint32_t((x * y) & 255);
    });
}

// Gradient() with an alpha running through every value, as ImageMagick writes
// it in four planes.
Picture SeeThroughGradient() {
    Picture picture = Gradient();
    // 37 is odd, so any 256 pixels in a row take every alpha value once: 0, 37, 74 and so on.
    for (size_t i = 0; i < static_cast<size_t>(picture.Width) * picture.Height; ++i)
        picture.Alpha.push_back(static_cast<unsigned char>(i * 37 % 256));
    return picture;
}

// What the viewer must show of a picture: any alpha laid over black.
Picture OverBlack(const Picture& source) {
    // Adding 127 rounds to the nearest value: 240 at alpha 74 is 69.6 and gives 70, where plain
    // division gives 69. The comparison is exact, so the decoder has to round alike. An opaque
    // picture passes through unchanged.
    Picture shown{source.Width, source.Height, source.Rgb, {}};
    for (size_t i = 0; i < source.Alpha.size(); ++i)
        for (size_t k = 3 * i; k < 3 * i + 3; ++k)
            shown.Rgb[k] =
                static_cast<unsigned char>((source.Rgb[k] * source.Alpha[i] + 127) / 255);
    return shown;
}

enum class Tool { Netpbm, ImageMagick };

// Spelled out in full, so a machine that has only a plain convert skips the ImageMagick cases.
constexpr char ImageMagickConvert[] = "convert-im6.q16";

// Name ends up in the test's name, so it must be unique in the table and made of letters, digits
// and underscores. Options go to the tool one argument each, with no shell to split or quote them.
struct ToolCase {
    const char* Name;
    Tool Writer;
    Picture Source;
    std::vector<std::string> Options;
};

// googletest finds this by its name and uses it in messages; otherwise it would dump the bytes of
// the struct.
void PrintTo(const ToolCase& c, std::ostream* out) {
    *out << c.Name;
}

const std::vector<ToolCase>& ToolCases() {
    // Built on the first call, so the table is ready however early googletest asks for it.
    static const std::vector<ToolCase> cases = {
        {"Netpbm2Colours1Bit", Tool::Netpbm, FewColours(2), {}},
        {"Netpbm4Colours2Planes", Tool::Netpbm, FewColours(4), {}},
        {"Netpbm4Colours4Planes", Tool::Netpbm, FewColours(4), {"-planes=4"}},
        {"Netpbm4Colours2BitsPacked", Tool::Netpbm, FewColours(4), {"-packed"}},
        {"Netpbm5Colours3Planes", Tool::Netpbm, FewColours(5), {}},
        {"Netpbm16Colours4Planes", Tool::Netpbm, FewColours(16), {}},
        {"Netpbm16Colours4BitsPacked", Tool::Netpbm, FewColours(16), {"-packed"}},
        {"Netpbm16Colours8Bits", Tool::Netpbm, FewColours(16), {"-8bit"}},
        {"Netpbm200Colours8Bits", Tool::Netpbm, ManyColours(), {}},
        {"NetpbmTrueColour", Tool::Netpbm, Gradient(), {}},
        {"NetpbmFewColours24Bits", Tool::Netpbm, FewColours(5), {"-24bit"}},
        {"NetpbmWindowAt7And3", Tool::Netpbm, FewColours(16), {"-xpos=7", "-ypos=3"}},
        {"ImageMagickPalette", Tool::ImageMagick, ManyColours(), {"-type", "palette"}},
        {"ImageMagickFewColoursPalette", Tool::ImageMagick, FewColours(3), {"-type", "palette"}},
        {"ImageMagickTrueColour", Tool::ImageMagick, Gradient(), {"-type", "truecolor"}},
        {"ImageMagickUncompressed",
         Tool::ImageMagick,
         Gradient(),
         {"-type", "truecolor", "-compress", "none"}},
        {"ImageMagickAlphaOverBlack", Tool::ImageMagick, SeeThroughGradient(), {}},
    };
    return cases;
}

const char* ProgramOf(Tool tool) {
    return tool == Tool::Netpbm ? "ppmtopcx" : ImageMagickConvert;
}

// Writes source through the tool into pcx.
bool WritePcx(const ToolCase& c, const fs::path& source, const fs::path& pcx) {
    std::vector<std::string> argv = {ProgramOf(c.Writer)};
    // ppmtopcx takes its options before the input and writes to stdout, which RunTool sends to
    // pcx. ImageMagick wants the input first, so that the options act on the loaded picture, and
    // names its own output; the "pcx:" prefix fixes the format whatever the file is called.
    if (c.Writer == Tool::Netpbm) {
        argv.insert(argv.end(), c.Options.begin(), c.Options.end());
        argv.push_back(source.string());
        return RunTool(argv, pcx.string());
    }
    argv.push_back(source.string());
    argv.insert(argv.end(), c.Options.begin(), c.Options.end());
    argv.push_back("pcx:" + pcx.string());
    return RunTool(argv);
}

class PcxToolCrossCheck : public testing::Test {
  protected:
    // A failed ASSERT leaves only this helper, not the test that called it, so the tests call it
    // last.
    void ExpectDecodesTo(const fs::path& pcx, const Picture& expected) {
        Decoded decoded = Decode(ReadFile(pcx));
        ASSERT_TRUE(decoded.Ok) << decoded.Error;
        // A picture that decodes with a warning fails too, even if its pixels are right.
        EXPECT_EQ(decoded.Picture.Warning, "");
        EXPECT_EQ(decoded.Picture.Width, expected.Width);
        EXPECT_EQ(decoded.Picture.Height, expected.Height);
        // Compared inside EXPECT_TRUE so that a mismatch does not print pixel bytes.
        EXPECT_TRUE(decoded.Picture.Rgb == expected.Rgb);
    }

    ScratchFolder Folder;
};

// The parameter comes in as a separate base, so the table tests and the plain TEST_F tests share
// one fixture and its helper.
class PcxToolTable : public PcxToolCrossCheck, public testing::WithParamInterface<ToolCase> {};

TEST_P(PcxToolTable, DecodesWhatTheToolWrote) {
    const ToolCase& c = GetParam();
    if (!OnPath(ProgramOf(c.Writer)))
        GTEST_SKIP() << ProgramOf(c.Writer) << " is not installed";
    // The extension follows the same test on Alpha by which WriteNetpbm chooses the format.
    const fs::path source = Folder.File(c.Source.Alpha.empty() ? "in.ppm" : "in.pam");
    const fs::path pcx = Folder.File("out.pcx");
    WriteNetpbm(source, c.Source);
    ASSERT_TRUE(WritePcx(c, source, pcx));
    ExpectDecodesTo(pcx, OverBlack(c.Source));
}

INSTANTIATE_TEST_SUITE_P(Tools, PcxToolTable, testing::ValuesIn(ToolCases()),
                         [](const testing::TestParamInfo<ToolCase>& info) {
                             // Puts the case name in place of a running number, so a single case
                             // can be picked with a filter.
                             return std::string(info.param.Name);
                         });

// A picture quantised by ImageMagick has no source to compare with; netpbm
// decodes 8-bit pictures right, so its reading is the reference.
TEST_F(PcxToolCrossCheck, QuantisedPictureMatchesPcxtoppm) {
    if (!OnPath(ImageMagickConvert) || !OnPath("pcxtoppm"))
        GTEST_SKIP() << ImageMagickConvert << " or pcxtoppm is not installed";
    fs::path ppm = Folder.File("in.ppm"), pcx = Folder.File("out.pcx"),
             back = Folder.File("back.ppm");
    WriteNetpbm(ppm, Gradient());
    ASSERT_TRUE(
        RunTool({ImageMagickConvert, ppm.string(), "-colors", "50", "pcx:" + pcx.string()}));
    // Must follow the conversion, as both pcxtoppm and our decoder read the same out.pcx.
    ASSERT_TRUE(RunTool({"pcxtoppm", pcx.string()}, back.string()));
    Picture reference;
    // Checked before use: a reference that could not be read would make the comparison below
    // meaningless.
    ASSERT_TRUE(ReadPpm(ReadFile(back), reference));
    ExpectDecodesTo(pcx, reference);
}

} // namespace

// ppmtopcx writes a window with a negative origin as 16-bit words (-10 as
// 65526); pcxtoppm reads the same picture from it, and so must we.
TEST_F(PcxToolCrossCheck, NegativeWindowOriginMatchesPcxtoppm) {
    if (!OnPath("ppmtopcx") || !OnPath("pcxtoppm"))
        GTEST_SKIP() << "ppmtopcx or pcxtoppm is not installed";
    fs::path ppm = Folder.File("in.ppm"), pcx = Folder.File("out.pcx"),
             back = Folder.File("back.ppm");
    WriteNetpbm(ppm, ManyColours());
    ASSERT_TRUE(
        RunTool({"ppmtopcx", "-24bit", "-xpos=-10", "-ypos=-3", ppm.string()}, pcx.string()));
    const Bytes file = ReadFile(pcx);
    // Covers the two origin words at bytes 4 to 7 before they are indexed.
    ASSERT_GE(file.size(), 8u);
    // Bytes F6 FF, low byte first, make 65526. Without this check the test could pass on a file
    // that has no negative origin in it.
    ASSERT_EQ(file[4] | file[5] << 8, 65526) << "ppmtopcx wrote no negative origin";
    ASSERT_TRUE(RunTool({"pcxtoppm", pcx.string()}, back.string()));
    Picture reference;
    ASSERT_TRUE(ReadPpm(ReadFile(back), reference));
    // From -10 the window reaches to 30, and 30 - (-10) + 1 is 41. This makes sure the reference
    // itself took the origin as negative.
    EXPECT_EQ(reference.Width, 41);
    ExpectDecodesTo(pcx, reference);
}
